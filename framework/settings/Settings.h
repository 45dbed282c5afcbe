#pragma once
// The program's settings: compiled-in defaults, overridden by one JSON file, overridden by environment
// variables GLIMWICK_<NAME>. Every key and its default is listed in the README.
#include <map>
#include <optional>
#include <string>

class Settings {
public:
    // The defaults alone.
    Settings();

    // Applies a JSON object of string, number or bool members from `path`; returns false with `error` set when
    // the file cannot be read or parsed, or names a key that does not exist.
    bool LoadFile(const std::string& path, std::string& error);
    // Applies every GLIMWICK_<NAME> variable of the environment whose NAME is a known key.
    void LoadEnvironment();

    // The value of a known key; throws std::invalid_argument for an unknown one.
    const std::string& Get(const std::string& key) const;
    void Set(const std::string& key, const std::string& value);
    bool Has(const std::string& key) const { return values_.count(key) != 0; }

    // The settings in force for this process (the app and the test harness install them at start).
    static Settings& Current();

private:
    std::map<std::string, std::string> values_;
};

