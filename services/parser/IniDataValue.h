#pragma once
// One value of an INI section: its text and the comment line written above it (marker included).
#include <optional>
#include <string>

class IniDataValue {
public:
    IniDataValue() = default;

    // Stores each of the two only when it is given.
    void Set(const std::optional<std::string>& value, const std::optional<std::string>& comment) {
        if (value)
            this->value = value;
        if (comment)
            this->comment = comment;
    }

    std::optional<std::string> value;
    std::optional<std::string> comment;
};
