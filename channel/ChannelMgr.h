#pragma once
// Ads, analytics, push and share on top of the installed channel: the advertising policy (interstitials under a
// chance and a cool-down, the rewarded video behind every reward button, the bottom banner, ad events for the
// game server), the analytics events with the start times of timed ones, push scheduling through the game
// server, the share of the invite code, the clipboard, the contact e-mail and the install referrer.
//
// Its listeners live from Init to Dispose, the video readiness loop from StartUp to Dispose. Every native step
// goes through Channel::Current; without an installed channel a step is logged and skipped, and what waits for
// its answer hears false at once. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "channel/AndroidChannelCBApi.h"
#include "framework/dispatcher/ChannelDispatcher.h"
#include "framework/mgr/BaseMgr.h"
#include "framework/timer/TimerInfo.h"
#include "platform/runtime/OrderedMap.h"
#include "server/proto/BaseJsonProto.h"
#include "services/serialize/Json.h"

class BaseChannel;

class ChannelMgr : public BaseMgr<ChannelMgr> {
public:
    using BoolCallback = std::function<void(bool)>;
    // The parameters of a Facebook event, written as a JSON object in their order.
    using FBParameters = runtime::OrderedMap<std::string, Json>;

    static inline const std::string VideoAdFailedInfo = "Watching video failed, Please try again.";
    static inline const std::string VideoAdLoadingInfo = "Watch video loading, Please try again.";
    // The interval of the video readiness loop, in seconds.
    static constexpr float loopCheckVideoAdTime = 5.0f;

    // The banner is wanted: set by ShowRWBanner, cleared by HideRWBanner.
    static inline bool isShowBanner = false;
    // The callback component of "[Channel]"; see api().
    static inline engine::Ref<AndroidChannelCBApi> mApi;
    // The callback component of "[Channel]", found on first use and again once its object is gone (a restart
    // makes a new "[Channel]"); null while there is none.
    static AndroidChannelCBApi* api();

    // The pending results of the last interstitial and the last video shown; empty when none waits.
    BoolCallback interstitialAdCallBack;
    BoolCallback videoAdCallBack;
    std::shared_ptr<TimerInfo> videoAdCheckTimer;
    // The last answer of the readiness query for AdsConst::Video_AdId.
    bool isVideoAdFinish = false;
    BoolCallback onVideoAdStateFunc;
    // Timed events: key -> start in milliseconds of the local clock.
    std::unordered_map<std::string, double> timeEventStatisticDict;

    void Init() override;
    void StartUp() override;
    void Dispose() override;

    // ---- interstitials ----
    // The roll, the cool-down and the readiness of the close-panel placement decide; a refusal answers false at
    // once. An empty callBack is never called.
    void ShowInterstitialAd(const std::string& adPlacement, const BoolCallback& callBack);
    void ShowClosePanelInterstitialAd(const BoolCallback& callBack = nullptr);
    void ShowGetRewardInterstitialAd(const BoolCallback& callBack = nullptr);
    void ShowGameEndInterstitialAd(const BoolCallback& callBack = nullptr);
    void ShowRWGameEndInterstitialAd(const BoolCallback& callBack = nullptr);
    // The game-back placement is loaded again on any result, before callBack hears it.
    void ShowRWGameBackInterstitialAd(const BoolCallback& callBack = nullptr);
    void preClosePanelLoadInterstitialAd();
    void preGetRewardLoadInterstitialAd();
    void preGetRewardInterstitialAd();
    void PreloadRWGameBackInterstitialAd();
    // The chance of the login reply's IDP percent, drawn on every call.
    bool CanShowInterstitial();
    static bool CanShowInterstitialByClient();
    bool isPreLoadIntersititialAd();

    // ---- rewarded videos ----
    // The entry of every reward button: the placement "INDEX_REWARD", `param` only an analytics label.
    // `callback` hears true once the video was watched to its end, false when none is ready, loading fails or it
    // closes without reward. A later show replaces a pending callback, which then never hears anything.
    void ShowRWVideoAd(const BoolCallback& callback, const std::string& param);
    void ShowVideoAd(const std::string& videoAdId, const BoolCallback& callback, const std::string& param);
    void PreloadVideoAd();
    void PreloadVideoAd(const std::string& videoAdId);
    void StartBindVideoAdState(const BoolCallback& func);
    void EndBindVideoAdState();
    void RefreshVideoAdState();
    void OnCheckVideoAd(TimerInfo& timer);

    // ---- banner ----
    // Sets the flag; shows the banner only once the login has succeeded and the configuration allows it.
    static void ShowRWBanner();
    static void HideRWBanner();

    // ---- ad events ----
    void SendAdEvent(const std::string& adType, const std::string& adEvent, const std::string& gameEntry);

    // ---- analytics ----
    void SendStatisticEvent(const std::string& eventKey);
    void SendStatisticEventWithParam(const std::string& eventKey, const std::string& param);
    void SendStatisticEventWithTime(const std::string& eventKey, int32_t time, bool isLog);
    // A second start of a running key measures from the second start.
    void StartStatisticTimeEvent(const std::string& eventKey);
    // Sends the milliseconds since the key's start when they lie in (0, maxMillSecond], and forgets the start.
    void EndStatisticTimeEvent(const std::string& eventKey, double maxMillSecond, bool isLog);
    void DeleteStatisticTimeEvent(const std::string& eventKey);
    void SendFBEvent(const std::string& key);
    void SendFBEvent(const std::string& key, double value);
    void SendFBEvent(const std::string& key, const std::string& value);
    void SendFBEvent(const std::string& key, const FBParameters& parameters);
    void SendFBEvent(const std::string& key, double valueToSum, const std::string& parametersJson);
    void SendFBEvent(const std::string& key, double valueToSum, const FBParameters& parameters);

    // ---- push, share and hand-offs ----
    // A push at dayOffset days after today's midnight, at hour:minute; repeated every `interval` seconds for 15
    // days when interval > 0. An empty title and a start of 0 stay unset in the message.
    void SendPush(const std::string& type, const std::string& content, const std::string& title, int32_t dayOffset,
                  int32_t hour, int32_t minute, int32_t interval);
    void SendOncePush(const std::string& type, const std::string& content, const std::string& title, int32_t hour);
    void SendTestPush(const std::string& type, const std::string& content, const std::string& title, int32_t second);
    // Nothing for a missing list; an empty list clears with an empty list.
    void SendClearPush(const std::optional<std::vector<std::string>>& types);
    // The invite code's share with the white-list or black-list text of the configuration.
    void Share(const std::string& code, bool isWhitelist);
    void PayPalTrialShare();
    void RWCopy(const std::string& content);
    void RWContactUs(const std::string& error, const std::string& email);
    // Reports the install referrer; it is cleared on the Android side only after an accepted send. The login calls
    // it without a payload.
    void SendAdwords(const std::any& param = {});

private:
    using ChannelEvent = ChannelDispatcher::OnEvent;

    // The listened channel callbacks: both adding and removing read this one table.
    std::vector<std::pair<ChannelMsgId, ChannelEvent>> ChannelListeners();
    void AddListener();
    void RemoveListener();
    void InitTimer();
    void DisposeTimer();
    // The cool-down counter's root, made when missing.
    static void EnsureIntersitalCD();

    // The installed channel; null (with a warning naming the step) when there is none.
    static BaseChannel* CurrentChannel(const char* step);
    // "new_user_" + key when the login reply marked the player as new.
    static std::string UserEventKey(const std::string& key);
    static void Answer(const BoolCallback& callback, bool result);
    // Hands a pending callback over and forgets it, so that it is called once.
    static void AnswerPending(BoolCallback& pending, bool result);
    void SendShare(const std::string& format, const std::string& code, const std::string& eventKey);

    void OnLoginBindToken(const std::any& param);
    void OnInterstitialAdClose(const std::any& param);
    void OnVideoAdLoadStart(const std::any& param);
    void OnVideoAdLoaded(const std::any& param);
    void OnVideoAdFaiToLoaded(const std::any& param);
    void OnVideoAdOpen(const std::any& param);
    void OnVideoAdClick(const std::any& param);
    void OnVideoAdRewarded(const std::any& param);
    void OnVideoAdClosed(const std::any& param);
    void OnAdEvent(const std::any& param);
    void OnShowPlatformTipsUI(const std::any& param);
    void OnS2CPush(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);
};
