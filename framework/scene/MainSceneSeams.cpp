#include "framework/scene/MainSceneSeams.h"

#include <utility>

#include "framework/log/LogUtil.h"

ChannelMgr& ChannelMgr::Instance() {
    static ChannelMgr instance;
    return instance;
}

void ChannelMgr::Record(std::string event) {
    if (events.size() == kKeptEvents)
        events.pop_front();
    events.push_back(std::move(event));
}

void ChannelMgr::StartStatisticTimeEvent(const std::string& eventKey) {
    Record("start:" + eventKey);
}

void ChannelMgr::EndStatisticTimeEvent(const std::string& eventKey, double maxMillSecond, bool isLog) {
    Record("end:" + eventKey + ":" + std::to_string(static_cast<long long>(maxMillSecond)) + ":" +
           (isLog ? "true" : "false"));
}

void ChannelMgr::DeleteStatisticTimeEvent(const std::string& eventKey) {
    Record("delete:" + eventKey);
}

void ChannelMgr::SendStatisticEvent(const std::string& eventKey) {
    Record("send:" + eventKey);
}

void ChannelMgr::SendStatisticEventWithParam(const std::string& eventKey, const std::string& param) {
    Record("send:" + eventKey + ":" + param);
}

void ChannelMgr::ShowClosePanelInterstitialAd(const std::function<void(bool)>& callBack) {
    Record("interstitial:Interstitial_fs_close");
    if (callBack)
        callBack(false);
}

void ChannelMgr::SendFBEvent(const std::string& key) {
    Record("fb:" + key);
}

void ChannelMgr::SendAdwords() {
    Record("adwords");
}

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
