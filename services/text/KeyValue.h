#pragma once
// A key with a value of any kind; the server preferences queue their changes as such pairs.
#include <any>
#include <string>
#include <utility>

class KeyValue {
public:
    KeyValue() = default;
    KeyValue(std::string key, std::any value) : key(std::move(key)), value(std::move(value)) {}

    std::string key;
    std::any value;
};
