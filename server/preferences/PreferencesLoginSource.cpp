// Where the preferences manager meets the login: the reply it fills from, and the player info it mirrors the
// dollar balance into. Neither the login reply nor the player info is held by a model yet, so both report
// that there is nothing.
#include "server/preferences/PreferencesMgr.h"

std::optional<PreferencesMgr::LoginPreferences> PreferencesMgr::FindLoginPreferences() {
    LogUtil::LogError("[PreferencesMgr]InitPreferences: no login reply to take the preferences from");
    return std::nullopt;
}

bool PreferencesMgr::WriteInfoModelUSD(double) {
    return false;
}
