#include "framework/scene/MainSceneSeams.h"

#include "framework/log/LogUtil.h"

ChannelMgr& ChannelMgr::Instance() {
    static ChannelMgr instance;
    return instance;
}

void ChannelMgr::StartStatisticTimeEvent(const std::string& eventKey) {
    events.push_back("start:" + eventKey);
}

void ChannelMgr::EndStatisticTimeEvent(const std::string& eventKey, double maxMillSecond, bool isLog) {
    events.push_back("end:" + eventKey + ":" + std::to_string(static_cast<long long>(maxMillSecond)) + ":" +
                     (isLog ? "true" : "false"));
}

void ChannelMgr::DeleteStatisticTimeEvent(const std::string& eventKey) {
    events.push_back("delete:" + eventKey);
}

void ChannelMgr::SendStatisticEvent(const std::string& eventKey) {
    events.push_back("send:" + eventKey);
}

void ChannelMgr::SendStatisticEventWithParam(const std::string& eventKey, const std::string& param) {
    events.push_back("send:" + eventKey + ":" + param);
}

void ChannelMgr::ShowClosePanelInterstitialAd(const std::function<void(bool)>& callBack) {
    events.push_back("interstitial:Interstitial_fs_close");
    if (callBack)
        callBack(false);
}

void ChannelMgr::ShowRWBanner() {
    isShowBanner = true;
    events.push_back("banner:show");
}

void ChannelMgr::HideRWBanner() {
    isShowBanner = false;
    events.push_back("banner:hide");
}

void ChannelMgr::SendFBEvent(const std::string& key) {
    events.push_back("fb:" + key);
}

void ChannelMgr::SendAdwords() {
    events.push_back("adwords");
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
