// Changes the last batch before the end of the application could not send, kept on the device for the next
// login of the same user.
#include "framework/app/App.h"
#include "server/preferences/PreferencesMgr.h"
#include "services/prefs/PrefsUtil.h"
#include "services/serialize/SerializeUtil.h"

// An empty result means there is no user to file the changes under, and both callers check for it
// before touching the device store. With user id "42" the key is "PreferencesMgr_unsent_42", so
// accounts sharing a device keep separate entries.
std::string PreferencesMgr::UnsentKey() {
    if (!App::UserInfo || App::UserInfo->userId.empty())
        return std::string();
    return UnsentKeyPrefix + App::UserInfo->userId;
}

// Needs preferencesMsg to exist, as it is used without a check.
void PreferencesMgr::StoreUnsent() {
    const std::string key = UnsentKey();
    if (key.empty()) {
        LogUtil::LogWarning("[PreferencesMgr]Unsent preferences are lost: no signed-in user to keep them for");
        return;
    }
    // The whole pending map is written, its DataVerKey entry included, because ApplyUnsent refuses
    // stored text without a version. That entry is no preference, hence the minus one in the
    // count: four members are logged as three.
    PrefsUtil::WriteString(key, SerializeUtil::Write(preferencesMsg->data, false));
    LogUtil::LogWarningFormat("[PreferencesMgr]{0} unsent preferences kept on the device until the next login",
                              static_cast<int64_t>(preferencesMsg->data.size() - 1));
}

// Needs the record to be in place already, since its data_ver decides whether the stored changes
// still count.
std::optional<int64_t> PreferencesMgr::ApplyUnsent() {
    const std::string key = UnsentKey();
    if (key.empty() || !preferencesMsg || !PrefsUtil::HasKey(key))
        return std::nullopt;
    Json stored;
    try {
        stored = SerializeUtil::Parse(PrefsUtil::ReadString(key));
    } catch (const JsonReadException& e) {
        LogUtil::LogErrorFormat(
            "[PreferencesMgr]The unsent preferences kept on the device cannot be read; left "
            "in place: {0}",
            e.what());
        return std::nullopt;
    }
    const Json* version = stored.is_object() ? SerializeUtil::Find(stored, {DataVerKey}) : nullptr;
    if (version == nullptr || !version->is_number_integer()) {
        LogUtil::LogError("[PreferencesMgr]The unsent preferences kept on the device carry no version; left in place");
        return std::nullopt;
    }
    const int64_t storedVersion = version->get<int64_t>();
    // A tie goes to the server: stored version 12 is dropped against a record at 12 and applied
    // against one at 11.
    if (preferences->data_ver >= storedVersion) {
        LogUtil::LogFormat(
            "[PreferencesMgr]The server's preferences (version {0}) are newer than the unsent ones "
            "kept on the device (version {1}); those are dropped",
            preferences->data_ver, storedVersion);
        PrefsUtil::DeleteKey(key);
        return std::nullopt;
    }
    int64_t applied = 0;
    for (const auto& [name, value] : stored.items()) {
        // The version is skipped so the record keeps its own; the stored one is handed back to the
        // caller instead. Members that ReadMember does not accept are passed over without being
        // queued.
        if (name == DataVerKey || !preferences->ReadMember(name, value))
            continue;
        AddToAutoDelaySaveList(name, std::any(preferences->WriteMember(name)));
        ++applied;
    }
    preferences->RepairPropArrays();
    PrefsUtil::DeleteKey(key);
    LogUtil::LogFormat("[PreferencesMgr]{0} unsent preferences kept on the device applied (version {1})", applied,
                       storedVersion);
    return storedVersion;
}
