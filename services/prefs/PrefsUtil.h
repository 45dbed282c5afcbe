#pragma once
// The program's only way into the device's preference store. Ints and texts are stored as they are, bools as
// the int 1 (true) or 2 (false), objects as their JSON text. Every read and write is logged with its key and
// value, except that the values of keys holding ids, hashes and cached server data are never logged.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/log/LogUtil.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/serialize/SerializeUtil.h"

class PrefsUtil {
public:
    static void WriteInt(const std::string& key, int32_t value);
    static void WriteBool(const std::string& key, bool value);
    static void WriteString(const std::string& key, const std::string& value);

    // The stored int, or `defaultValue` when the key is missing.
    static int32_t ReadInt(const std::string& key, int32_t defaultValue);
    // True only when the stored int is 1; `defaultValue` (and no log line) when the key is missing.
    static bool ReadBool(const std::string& key, bool defaultValue);
    // The stored text, or the empty text when the key is missing.
    static std::string ReadString(const std::string& key);

    // Stores the object's JSON text (SerializeUtil::ToJson).
    template <typename T>
    static void WriteObject(const std::string& key, const T& obj) {
        const std::string json = SerializeUtil::ToJson(obj);
        engine::PlayerPrefs::SetString(key, json);
        LogUtil::LogFormat("[PrefsUtil WriteObject]Key: {0}\n{1}", key, LoggedValue(key, json));
    }

    // The object parsed from the stored text, or nothing when the key is missing or its text is empty. A text
    // that is not valid JSON for T throws JsonReadException.
    template <typename T>
    static std::optional<T> ReadObject(const std::string& key) {
        if (!engine::PlayerPrefs::HasKey(key)) {
            LogUtil::LogFormat("[PrefsUtil ReadObject]Key: {0}, Not Has Key", key);
            return std::nullopt;
        }
        const std::string json = engine::PlayerPrefs::GetString(key, "");
        if (json.empty()) {
            LogUtil::LogFormat("[PrefsUtil ReadObject]Key: {0}, Data Is Null", key);
            return std::nullopt;
        }
        LogUtil::LogFormat("[PrefsUtil ReadObject]Key: {0}\n{1}", key, LoggedValue(key, json));
        return SerializeUtil::ToObject<T>(json);
    }

    static bool HasKey(const std::string& key);
    // Removes the key when present.
    static void DeleteKey(const std::string& key);

    // Whether the key's value is kept out of the log: the stored player id, cache hashes, the game-settings
    // address, the advertising id, and every model's local data ("M_...").
    static bool IsPrivateKey(const std::string& key);

    // The value as it appears in the log lines of `key`.
    static std::string LoggedValue(const std::string& key, const std::string& value);
};
