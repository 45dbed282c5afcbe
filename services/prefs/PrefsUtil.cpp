/*
 * Passes typed reads and writes on to the engine's PlayerPrefs and logs them. Each logged value
 * goes through LoggedValue, which asks IsPrivateKey whether to replace it with a fixed
 * placeholder. A new key with a sensitive value must therefore be added to kPrivateKeys or begin
 * with the model prefix before it is first used.
 */
#include "services/prefs/PrefsUtil.h"

#include <array>
#include <string_view>

namespace {

constexpr std::string_view kHiddenValue = "<hidden>";

// Keys whose values are ids, hashes or addresses handed out by the server.
constexpr std::array<std::string_view, 5> kPrivateKeys = {
    "LoginCtrl_localUid",
    "LoginCtrl_operationConfigLocalHash",
    "LoginCtrl_wssGameConfigLocalHash",
    "LoginCtrl_configLocalUrl",
    "Channel_newAidTest",
};

// A model's local copy of the player's data mirrored from the server.
constexpr std::string_view kModelDataPrefix = "M_";

}  // namespace

bool PrefsUtil::IsPrivateKey(const std::string& key) {
    if (key.starts_with(kModelDataPrefix))
        return true;
    // The listed keys must match in full, while the prefix above covers any ending: "M_Bag" is
    // private, "LoginCtrl_localUid2" is not.
    for (std::string_view privateKey : kPrivateKeys) {
        if (key == privateKey)
            return true;
    }
    return false;
}

std::string PrefsUtil::LoggedValue(const std::string& key, const std::string& value) {
    return IsPrivateKey(key) ? std::string(kHiddenValue) : value;
}

void PrefsUtil::WriteInt(const std::string& key, int32_t value) {
    engine::PlayerPrefs::SetInt(key, value);
    LogUtil::LogFormat("[PrefsUtil WriteInt]Key: {0}\n{1}", key, LoggedValue(key, std::to_string(value)));
}

void PrefsUtil::WriteBool(const std::string& key, bool value) {
    // False is stored as 2, not 0; ReadBool compares with 1, so the two must change together.
    engine::PlayerPrefs::SetInt(key, value ? 1 : 2);
    LogUtil::LogFormat("[PrefsUtil WriteBool]Key: {0}\n{1}", key, LoggedValue(key, value ? "True" : "False"));
}

void PrefsUtil::WriteString(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
    LogUtil::LogFormat("[PrefsUtil WriteString]Key: {0}\n{1}", key, LoggedValue(key, value));
}

// The log line shows the value returned, so a missing key appears with its default as if that were
// stored.
int32_t PrefsUtil::ReadInt(const std::string& key, int32_t defaultValue) {
    const int32_t value = engine::PlayerPrefs::GetInt(key, defaultValue);
    LogUtil::LogFormat("[PrefsUtil ReadInt]Key: {0}\n{1}", key, LoggedValue(key, std::to_string(value)));
    return value;
}

bool PrefsUtil::ReadBool(const std::string& key, bool defaultValue) {
    if (!engine::PlayerPrefs::HasKey(key))
        return defaultValue;
    // The key exists here, so the fallback 0 does not stand in for `defaultValue`; a stored 0, 2
    // or 7 reads as false.
    const bool value = engine::PlayerPrefs::GetInt(key, 0) == 1;
    LogUtil::LogFormat("[PrefsUtil ReadBool]Key: {0}\n{1}", key, LoggedValue(key, value ? "True" : "False"));
    return value;
}

// A missing key and a stored empty text look the same to the caller; HasKey tells them apart.
std::string PrefsUtil::ReadString(const std::string& key) {
    std::string value = engine::PlayerPrefs::GetString(key, "");
    LogUtil::LogFormat("[PrefsUtil ReadString]Key: {0}\n{1}", key, LoggedValue(key, value));
    return value;
}

bool PrefsUtil::HasKey(const std::string& key) {
    return engine::PlayerPrefs::HasKey(key);
}

void PrefsUtil::DeleteKey(const std::string& key) {
    if (engine::PlayerPrefs::HasKey(key))
        engine::PlayerPrefs::DeleteKey(key);
}
