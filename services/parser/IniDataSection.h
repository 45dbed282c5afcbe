#pragma once
// One section of an INI text: its name and its keys in the order they were first set.
#include <optional>
#include <string>

#include "platform/runtime/OrderedMap.h"
#include "services/parser/IniDataValue.h"

class IniDataSection {
public:
    explicit IniDataSection(std::string section) : section(std::move(section)) {}

    // Creates the key when missing, then stores the value and the comment that are given.
    IniDataValue& Set(const std::string& key, const std::optional<std::string>& value,
                      const std::optional<std::string>& comment) {
        IniDataValue& data = datas[key];
        data.Set(value, comment);
        return data;
    }
    // The key's value, or none.
    std::optional<std::string> Get(const std::string& key) const {
        const auto found = datas.find(key);
        return found == datas.end() ? std::nullopt : found->second.value;
    }
    void Remove(const std::string& key) { datas.erase(key); }

    std::string section;
    runtime::OrderedMap<std::string, IniDataValue> datas;
};
