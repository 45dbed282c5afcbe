#pragma once
// The program's settings: compiled-in defaults, overridden by one JSON file, overridden by environment
// variables GLIMWICK_<NAME>. Every key and its default is listed in the README.
//
// Every setting is a text. Values are checked when they are read, not at their first use: a value of another
// kind, or an AES key that is not 16, 24 or 32 bytes long or a vector that is not 16, is refused with a message
// that names the key and never shows the value (the AES settings are secrets).
#include <map>
#include <optional>
#include <string>

class Settings {
public:
    // The defaults alone.
    Settings();

    // Applies a JSON object of string members from `path`; returns false with `error` set, and nothing applied,
    // when the file cannot be read or parsed, names a key that does not exist or holds a value that is refused.
    bool LoadFile(const std::string& path, std::string& error);
    // Applies every GLIMWICK_<NAME> variable of the environment whose NAME is a known key; false with `error`
    // set, and nothing applied, when one holds a value that is refused.
    bool LoadEnvironment(std::string& error);

    // The value of a known key; throws std::invalid_argument for an unknown one.
    const std::string& Get(const std::string& key) const;
    // Throws std::invalid_argument for an unknown key or a refused value.
    void Set(const std::string& key, const std::string& value);
    bool Has(const std::string& key) const { return values_.count(key) != 0; }

    // The settings in force for this process (the app and the test harness install them at start).
    static Settings& Current();

private:
    // Why `value` cannot be the value of the known `key` (without showing it), or empty.
    static std::string Refusal(const std::string& key, const std::string& value);

    std::map<std::string, std::string> values_;
};
