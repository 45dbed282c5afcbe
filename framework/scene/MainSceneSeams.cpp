/*
 * Records what the caller last reported in static fields shared by the whole process; Init can
 * only switch started on, and Reset puts every field back to its initial state.
 */
#include "framework/scene/MainSceneSeams.h"

void BuglySDK::SetInfo(const std::string& ChannelName, const std::string& AppVersion, const std::string& User) {
    channelName = ChannelName;
    appVersion = AppVersion;
    user = User;
}

void BuglySDK::Init(const std::string& AppIDForAndroid, const std::string&) {
    if (AppIDForAndroid.empty() || AppIDForAndroid.find("No") != std::string::npos)
        return;
    started = true;
    startedAppId = AppIDForAndroid;
}

void BuglySDK::Reset() {
    channelName.clear();
    appVersion.clear();
    user.clear();
    started = false;
    startedAppId.clear();
}
