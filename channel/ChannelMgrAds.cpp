// The advertising policy of the channel manager: interstitials, rewarded videos with their readiness loop, the
// bottom banner and the ad events of the game server.
#include <exception>

#include "channel/BaseChannel.h"
#include "channel/Channel.h"
#include "channel/ChannelMgr.h"
#include "channel/ads/AdsConst.h"
#include "channel/ads/IntersitalCD.h"
#include "framework/app/App.h"
#include "framework/app/AppGlobal.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "platform/runtime/Format.h"
#include "server/WSNetMgr.h"
#include "server/config/statics/AppCommonVOStatic.h"
#include "server/login/LoginModel.h"
#include "server/proto/C2SProtos.h"
#include "services/math/MathUtil.h"
#include "services/serialize/SerializeUtil.h"

namespace {

constexpr const char* GameBackInterstitialAdId = "interstitial_game_back";
constexpr const char* RWGameEndInterstitialAdId = "interstitial_game_end";
constexpr const char* RewardVideoAdId = "INDEX_REWARD";
constexpr const char* AdEventSdk = "Dravent";
// The seconds the wait window stays before its time-out tip.
constexpr float VideoWaitSeconds = 5;

}  // namespace

// ---- interstitials ----

bool ChannelMgr::CanShowInterstitial() {
    // Each link of the login reply is tested before IDP is read, so a call before login refuses
    // the ad instead of reading through a null pointer.
    const auto login = ModuleMgr::Instance().GetModel<LoginModel>("LoginModel");
    if (!login || !login->loginData || !login->loginData->basic) {
        LogUtil::LogWarning("[ChannelMgr]CanShowInterstitial 不显示插屏: no login reply with an account");
        return false;
    }
    const double idp = login->loginData->basic->IDP;
    // IDP is a percentage: 25 becomes 0.25, so a draw of 0.10 shows the ad and a draw of 0.25 does
    // not, because the comparison below is strict. Zero is refused before a number is drawn.
    const float probability = static_cast<float>(idp) / 100;
    if (probability == 0) {
        LogUtil::Log("[ChannelMgr]CanShowInterstitial 不显示插屏 IDP:" + runtime::ToString(idp) +
                     " probability:" + runtime::ToString(probability));
        return false;
    }
    const float randomSeed = MathUtil::RandomZeroOne();
    const bool isShow = randomSeed < probability;
    LogUtil::Log("[ChannelMgr]CanShowInterstitial probability:" + runtime::ToString(probability) +
                 " randomSeed:" + runtime::ToString(randomSeed) + " 是否显示插屏" + runtime::ToString(isShow));
    return isShow;
}

bool ChannelMgr::CanShowInterstitialByClient() {
    // Zero and below mean free to show; a value of 3 still holds the ad back.
    return IntersitalCD::canShowInterstitial <= 0;
}

bool ChannelMgr::isPreLoadIntersititialAd() {
    BaseChannel* channel = CurrentChannel("isPreLoadIntersititialAd");
    return channel && channel->isPreLoadIntersititialAd(AdsConst::ClosePanel_InterstitialAdId);
}

void ChannelMgr::ShowInterstitialAd(const std::string& adPlacement, const BoolCallback& callBack) {
    // The roll comes first and is drawn on every call.
    const bool rolled = CanShowInterstitial();
    // All three gates must pass: the server's probability, the client's own limit and a loaded ad.
    // A refusal is answered at once, so a caller waiting on callBack is not left hanging.
    if (!rolled || !CanShowInterstitialByClient() || !isPreLoadIntersititialAd()) {
        Answer(callBack, false);
        return;
    }
    // Stored before the show, so a close event raised during the call finds it. There is one slot:
    // showing again before the close replaces the earlier callback.
    interstitialAdCallBack = callBack;
    Channel::Current->showInterstitialAd(adPlacement);
    SendStatisticEvent(UserEventKey("interstitial_ad_show"));
}

void ChannelMgr::ShowClosePanelInterstitialAd(const BoolCallback& callBack) {
    ShowInterstitialAd(AdsConst::ClosePanel_InterstitialAdId, callBack);
}

void ChannelMgr::ShowGetRewardInterstitialAd(const BoolCallback& callBack) {
    ShowInterstitialAd(AdsConst::GetReward_InterstitialAdId, callBack);
}

void ChannelMgr::ShowGameEndInterstitialAd(const BoolCallback& callBack) {
    ShowInterstitialAd(AdsConst::GameOver_InterstitialAdId, callBack);
}

void ChannelMgr::ShowRWGameEndInterstitialAd(const BoolCallback& callBack) {
    ShowInterstitialAd(RWGameEndInterstitialAdId, callBack);
}

void ChannelMgr::ShowRWGameBackInterstitialAd(const BoolCallback& callBack) {
    // The callback is wrapped so that the next ad of this placement is requested after a close and
    // after a refusal alike, before the caller hears the result. The lambda copies callBack
    // because it can outlive this call.
    ShowInterstitialAd(GameBackInterstitialAdId, [this, callBack](bool result) {
        PreloadRWGameBackInterstitialAd();
        Answer(callBack, result);
    });
}

void ChannelMgr::preClosePanelLoadInterstitialAd() {
    if (BaseChannel* channel = CurrentChannel("preClosePanelLoadInterstitialAd"))
        channel->preLoadInterstitialAd(AdsConst::ClosePanel_InterstitialAdId);
}

void ChannelMgr::preGetRewardLoadInterstitialAd() {
    if (BaseChannel* channel = CurrentChannel("preGetRewardLoadInterstitialAd"))
        channel->preLoadInterstitialAd(AdsConst::GetReward_InterstitialAdId);
}

// Loads the placement that ShowGameEndInterstitialAd shows, not the one of
// ShowGetRewardInterstitialAd.
void ChannelMgr::preGetRewardInterstitialAd() {
    if (BaseChannel* channel = CurrentChannel("preGetRewardInterstitialAd"))
        channel->preLoadInterstitialAd(AdsConst::GameOver_InterstitialAdId);
}

void ChannelMgr::PreloadRWGameBackInterstitialAd() {
    if (BaseChannel* channel = CurrentChannel("PreloadRWGameBackInterstitialAd"))
        channel->preLoadInterstitialAd(GameBackInterstitialAdId);
}

// A close is what counts as shown, so true arrives from here and false comes from the gates in
// ShowInterstitialAd.
void ChannelMgr::OnInterstitialAdClose(const std::any&) {
    AnswerPending(interstitialAdCallBack, true);
}

// ---- rewarded videos ----

void ChannelMgr::ShowRWVideoAd(const BoolCallback& callback, const std::string& param) {
    // Video_AdId is shared state: from here on PreloadVideoAd without an argument and the
    // readiness loop ask for this placement too.
    AdsConst::Video_AdId = RewardVideoAdId;
    ShowVideoAd(AdsConst::Video_AdId, callback, param);
}

// A loaded video is shown and its answer comes later from the ad events: true from
// OnVideoAdRewarded, false from OnVideoAdClosed or OnVideoAdFaiToLoaded. When none is loaded, a
// load is requested and false is answered at once; the video does not start by itself afterwards,
// so the player has to ask again.
void ChannelMgr::ShowVideoAd(const std::string& videoAdId, const BoolCallback& callback, const std::string& param) {
    BaseChannel* channel = CurrentChannel("ShowVideoAd");
    if (channel && channel->isPreLoadVideoAdSuccess(videoAdId)) {
        // Opened before the show so that OnVideoAdOpen can take it down. The time-out only shows a
        // tip; it leaves videoAdCallBack pending, so a later ad event can still answer.
        App::DisplayWaitTimeUI(VideoWaitSeconds, [] { App::ShowPlatformTipsUI(VideoAdFailedInfo); });
        videoAdCallBack = callback;
        channel->showVideoAd(videoAdId, 0);
        SendStatisticEventWithParam(UserEventKey("video_ad_play"), param);
        return;
    }
    if (channel)
        channel->preLoadVideoAd(videoAdId);
    App::ShowPlatformTipsUI(VideoAdLoadingInfo);
    Answer(callback, false);
}

void ChannelMgr::PreloadVideoAd() {
    PreloadVideoAd(AdsConst::Video_AdId);
}

void ChannelMgr::PreloadVideoAd(const std::string& videoAdId) {
    if (BaseChannel* channel = CurrentChannel("PreloadVideoAd"))
        channel->preLoadVideoAd(videoAdId);
}

void ChannelMgr::OnVideoAdLoadStart(const std::any&) {}

void ChannelMgr::OnVideoAdLoaded(const std::any&) {}

void ChannelMgr::OnVideoAdClick(const std::any&) {}

void ChannelMgr::OnVideoAdFaiToLoaded(const std::any&) {
    AnswerPending(videoAdCallBack, false);
    App::HideWaitUI();
    App::ShowPlatformTipsUI(VideoAdFailedInfo);
    PreloadVideoAd();
}

void ChannelMgr::OnVideoAdOpen(const std::any&) {
    App::HideWaitUI();
}

void ChannelMgr::OnVideoAdRewarded(const std::any&) {
    // The reward and the close both answer through videoAdCallBack, here with true and in
    // OnVideoAdClosed with false, so a video closed with no reward reports false.
    AnswerPending(videoAdCallBack, true);
    RefreshVideoAdState();
    App::HideWaitUI();
    SendStatisticEvent(UserEventKey("video_ad_complete"));
}

void ChannelMgr::OnVideoAdClosed(const std::any&) {
    AnswerPending(videoAdCallBack, false);
    RefreshVideoAdState();
    App::HideWaitUI();
}

// ---- the readiness loop ----

namespace {

void SetLoopActive(const std::shared_ptr<TimerInfo>& timer, bool active) {
    if (timer && timer->isActive != active)
        timer->SetActive(active);
}

}  // namespace

// Tells the bound listener only about the loss of readiness; the news that a video is ready again
// comes from OnCheckVideoAd.
void ChannelMgr::RefreshVideoAdState() {
    BaseChannel* channel = CurrentChannel("RefreshVideoAdState");
    isVideoAdFinish = channel && channel->isPreLoadVideoAdSuccess(AdsConst::Video_AdId);
    if (isVideoAdFinish)
        return;
    Answer(onVideoAdStateFunc, false);
    SetLoopActive(videoAdCheckTimer, true);
    if (channel)
        channel->preLoadVideoAd(AdsConst::Video_AdId);
}

void ChannelMgr::OnCheckVideoAd(TimerInfo&) {
    // Set since the last tick by another method, or by a tick that had no listener; the loop has
    // nothing left to wait for.
    if (isVideoAdFinish) {
        SetLoopActive(videoAdCheckTimer, false);
        return;
    }
    BaseChannel* channel = CurrentChannel("OnCheckVideoAd");
    isVideoAdFinish = channel && channel->isPreLoadVideoAdSuccess(AdsConst::Video_AdId);
    // The timer stays active, so the load is requested again on each tick until a video is ready.
    if (!isVideoAdFinish) {
        if (channel)
            channel->preLoadVideoAd(AdsConst::Video_AdId);
        return;
    }
    // With no listener the timer is left on here, and the next tick stops it at the first test.
    if (onVideoAdStateFunc) {
        onVideoAdStateFunc(true);
        SetLoopActive(videoAdCheckTimer, false);
    }
}

void ChannelMgr::StartBindVideoAdState(const BoolCallback& func) {
    // Replaces any earlier listener. The new one is answered straight away, with true or false,
    // and after a false it hears true from the loop once a video loads.
    onVideoAdStateFunc = func;
    if (isVideoAdFinish) {
        Answer(func, true);
        return;
    }
    BaseChannel* channel = CurrentChannel("StartBindVideoAdState");
    isVideoAdFinish = channel && channel->isPreLoadVideoAdSuccess(AdsConst::Video_AdId);
    if (isVideoAdFinish) {
        Answer(func, true);
        return;
    }
    Answer(func, false);
    SetLoopActive(videoAdCheckTimer, true);
    if (channel)
        channel->preLoadVideoAd(AdsConst::Video_AdId);
}

void ChannelMgr::EndBindVideoAdState() {
    // isVideoAdFinish keeps its value, so the next bind can be answered from it.
    onVideoAdStateFunc = nullptr;
    SetLoopActive(videoAdCheckTimer, false);
}

// ---- banner ----

void ChannelMgr::ShowRWBanner() {
    // Recorded before the tests below, so the flag tells that a banner is wanted even when login
    // or the configuration holds it back.
    isShowBanner = true;
    if (!AppGlobal::IsLoginSucceed || AppCommonVOStatic::ShowBanner != 1)
        return;
    BaseChannel* channel = CurrentChannel("ShowRWBanner");
    if (!channel)
        return;
    try {
        channel->showBannerAdView();
    } catch (const std::exception& e) {
        LogUtil::LogError(std::string("判断banner有问题 ") + e.what());
    }
}

void ChannelMgr::HideRWBanner() {
    isShowBanner = false;
    if (BaseChannel* channel = CurrentChannel("HideRWBanner"))
        channel->hideBannerAdView();
}

// ---- ad events ----

void ChannelMgr::SendAdEvent(const std::string& adType, const std::string& adEvent, const std::string& gameEntry) {
    C2S_ad_event msg;
    msg.data.sdk = AdEventSdk;
    msg.data.type = adType;
    msg.data.id = gameEntry;
    msg.data.name = gameEntry;
    msg.data.event = adEvent;
    WSNetMgr::Instance().Send(msg);
    // A type of video and an event of open give the key video_sdk_open.
    const std::string key = adType + "_sdk_" + adEvent;
    SendStatisticEventWithParam(key, AdEventSdk);
    LogUtil::Log("[ChannelMgr]SendAdEvent:" + key + " | " + AdEventSdk);
}

// The Android side's ad event goes to the game server as it came; a text that is no ad event sends nothing.
void ChannelMgr::OnAdEvent(const std::any& param) {
    // The pointer form of any_cast gives null instead of throwing when param holds another type;
    // the parser then gets an empty text.
    const auto* json = std::any_cast<std::string>(&param);
    C2S_ad_event msg;
    try {
        msg.data = SerializeUtil::ToObject<C2S_ad_event_data>(json ? *json : std::string());
    } catch (const std::exception&) {
        LogUtil::LogError("[ChannelMgr]OnAdEvent: the ad event is not an ad event record; nothing is sent");
        return;
    }
    WSNetMgr::Instance().Send(msg);
}
