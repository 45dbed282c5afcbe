/*
 * Holds a fixed set of keys, filled from the defaults, whose values a file, the environment and
 * Set can change. Each of these passes its values through Refusal first, and the two loaders
 * gather them in a separate map that is moved over only when all have passed. A later write
 * replaces an earlier one, so the environment wins over the file only if LoadEnvironment is called
 * after LoadFile.
 */
#include "framework/settings/Settings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace {
// Every key with its compiled-in default. Keep the README's table in step with this one.
const std::map<std::string, std::string>& Defaults() {
    static const std::map<std::string, std::string> defaults = {
        // clang-format off
        {"AESKey",               "Qw7iRa3sTo0mRx1f"},
        {"AESIVector",           "Hd4sWq9zRk1yVf6g"},
        {"AssetHost",            "127.0.0.1:8443"},
        {"BuglyAppIDForAndroid", "4be07c13fa"},
        {"BuglyAppIDForiOS",     "4be07c13fa"},
        {"DeviceLanguage",       "en"},
        {"ExceptionSearchUrl1",  "https://stackoverflow.com/search?q={0}"},
        {"ExceptionSearchUrl2",  "https://www.google.com/search?q={0}"},
        {"ExceptionSearchUrl3",  "https://www.bing.com/search?q={0}"},
        {"ExceptionSearchUrl4",  ""},
        {"ServerHost",           "127.0.0.1:8443"},
        {"SupportEmail",         "support@glimwick.example"},
        {"SupportPhone",         "+15555550100"},
        {"TlsCaFile",            ""},
        // clang-format on
    };
    return defaults;
}
}  // namespace

// Starting from the full table makes values_ the list of known keys as well: Has and
// LoadEnvironment go by it, and neither the loaders nor Set add a key.
Settings::Settings() : values_(Defaults()) {}

// An empty result means the value is accepted. The size counts bytes, not characters, so a
// 16-character AESKey with one two-byte UTF-8 letter counts 17 and is refused.
std::string Settings::Refusal(const std::string& key, const std::string& value) {
    if (key == "AESKey" && value.size() != 16 && value.size() != 24 && value.size() != 32)
        return "the setting AESKey must be 16, 24 or 32 bytes long";
    if (key == "AESIVector" && value.size() != 16)
        return "the setting AESIVector must be 16 bytes long";
    return std::string();
}

bool Settings::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read settings file " + path;
        return false;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value and is answered
    // below like a document that is not an object.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "settings file " + path + " is not a JSON object";
        return false;
    }
    std::map<std::string, std::string> read;
    for (auto& [key, value] : doc.items()) {
        if (!Has(key)) {
            error = "settings file " + path + " names an unknown key: " + key;
            return false;
        }
        if (!value.is_string()) {
            error = "settings file " + path + ": the value of " + key + " must be a string";
            return false;
        }
        read[key] = value.get<std::string>();
        if (const std::string refusal = Refusal(key, read[key]); !refusal.empty()) {
            error = "settings file " + path + ": " + refusal;
            return false;
        }
    }
    // Reached only when the whole file has passed: with a good AssetHost and a 10-byte AESKey the
    // method has already returned, and AssetHost keeps its former value.
    for (auto& [key, value] : read)
        values_[key] = std::move(value);
    return true;
}

bool Settings::LoadEnvironment(std::string& error) {
    std::map<std::string, std::string> read;
    for (const auto& [key, value] : values_) {
        const std::string name = "GLIMWICK_" + key;
        const char* env = std::getenv(name.c_str());
        // An unset variable leaves the value as it is, but one set to an empty text counts as a
        // value: it empties ServerHost, while for AESKey it is refused as 0 bytes long.
        if (!env)
            continue;
        if (const std::string refusal = Refusal(key, env); !refusal.empty()) {
            error = "environment variable " + name + ": " + refusal;
            return false;
        }
        read[key] = env;
    }
    for (auto& [key, value] : read)
        values_[key] = std::move(value);
    return true;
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
    if (const std::string refusal = Refusal(key, value); !refusal.empty())
        throw std::invalid_argument(refusal);
    values_[key] = value;
}

Settings& Settings::Current() {
    static Settings current;
    return current;
}
