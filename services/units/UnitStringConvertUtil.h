#pragma once
// The suffix forms of UnitConvertUtil for a number that is already decimal text. The text is shortened by whole
// groups of three characters, never rounded, and its characters are not checked.
#include <string>

class UnitStringConvertUtil {
public:
    UnitStringConvertUtil() = default;

    // The integer part unchanged when shorter than 4 characters, else ConvertUnit of it.
    static std::string ConvertIntUnit(const std::string& text);
    // The integer part and ".00" when shorter than 4 characters, else ConvertUnit of it.
    static std::string ConvertFloatUnit(const std::string& text);
    // The integer part less its last 3b characters, grouped, with suffix b ("1234567" -> "1,234K").
    static std::string ConvertUnit(const std::string& text);
};
