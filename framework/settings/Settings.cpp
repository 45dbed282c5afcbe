#include "framework/settings/Settings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {
// Every key with its compiled-in default. Keep the README's table in step with this one.
const std::map<std::string, std::string>& Defaults() {
    static const std::map<std::string, std::string> defaults = {
        // clang-format off
        {"AESKey",               "Qw7rTb3mNx8pLc2v"},
        {"AESIVector",           "Hd4sWq9zRk1yVf6g"},
        {"AssetHost",            "127.0.0.1:8443"},
        {"BuglyAppIDForAndroid", "4be07c13fa"},
        {"BuglyAppIDForiOS",     "4be07c13fa"},
        {"DeviceLanguage",       "en"},
        {"ServerHost",           "127.0.0.1:8443"},
        {"TlsCaFile",            ""},
        // clang-format on
    };
    return defaults;
}
}  // namespace

Settings::Settings() : values_(Defaults()) {}

bool Settings::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read settings file " + path;
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "settings file " + path + " is not a JSON object";
        return false;
    }
    for (auto& [key, value] : doc.items()) {
        if (!Has(key)) {
            error = "settings file " + path + " names an unknown key: " + key;
            return false;
        }
        if (value.is_string())
            values_[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            values_[key] = value.dump();
        else {
            error = "settings file " + path + ": the value of " + key + " must be a string, number or bool";
            return false;
        }
    }
    return true;
}

void Settings::LoadEnvironment() {
    for (auto& [key, value] : values_) {
        if (const char* env = std::getenv(("GLIMWICK_" + key).c_str()))
            value = env;
    }
}

const std::string& Settings::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end())
        throw std::invalid_argument("unknown setting: " + key);
    return it->second;
}

void Settings::Set(const std::string& key, const std::string& value) {
    if (!Has(key))
        throw std::invalid_argument("unknown setting: " + key);
    values_[key] = value;
}

Settings& Settings::Current() {
    static Settings current;
    return current;
}

