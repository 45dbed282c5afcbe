#pragma once
// The operations of the native bridge, and their off-device behaviour: without an Android side every
// operation answers with a fixed value, writes its "[Channel]" log line, or simulates the Android side's
// callback through the callback component, so the game runs without the native layer. AndroidChannel
// overrides every operation with a native call; the program reaches the installed channel through Channel.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "channel/AndroidChannelCBApi.h"
#include "platform/engine/GameObject.h"

class BaseChannel {
public:
    // The version code that the off-device channel reports.
    static constexpr int32_t Test_verCode = 1;
    // The off-device channel's made-up advertising id (the time stamp text of its first use).
    static constexpr const char* NewAidTestKey = "Channel_newAidTest";

    // "Base", "Android" or "Dravent".
    std::string channelDesc;
    // The "[Channel]" object given to Init, and the callback component added to it there.
    engine::Ref<engine::GameObject> apiGo;
    engine::Ref<AndroidChannelCBApi> api;
    // langCode, once computed.
    std::string _langCode;

    BaseChannel() = default;
    virtual ~BaseChannel() = default;
    BaseChannel(const BaseChannel&) = delete;
    BaseChannel& operator=(const BaseChannel&) = delete;

    std::string GetChannelDesc() const { return channelDesc; }
    AndroidChannelCBApi* GetCBApi() const { return api.Get(); }
    // The language code alone: lang with '-' read as '_', cut before the first '_' when one stands after the
    // first character. Computed on first use and kept; an empty lang is asked again next time.
    std::string langCode();

    virtual void Init(engine::GameObject* apiGo);
    virtual std::string lang();
    virtual std::string dev_fac();
    virtual int32_t sdk_int();
    virtual std::string dev_model();
    virtual bool isRoot();
    virtual bool isProxy();
    virtual bool isVPN();
    virtual std::string pg();
    virtual int32_t ver_code();
    virtual std::string ver();
    virtual std::string os_ver();
    virtual std::string channel();
    virtual std::string imsi();
    virtual std::string aid();
    virtual std::string umid();
    virtual std::string idfa();
    virtual std::string hash();
    virtual bool debug();
    virtual std::string network();
    virtual bool isNetworkAvailable();
    virtual std::string getCountry();
    virtual std::string getFirebaseToken();
    virtual bool firebaseIsLogin();
    virtual std::string getAdWords();
    virtual void clearAdWords();
    virtual void firebaseSignOut();
    virtual void accountKitTokenCheck(const std::string& mobile);
    virtual void facebookLogin();
    virtual void googleLogin();
    virtual void sendUID(const std::string& uid);
    virtual void directorInitSuccess();
    virtual void hideSplashPage();
    virtual void feedback(const std::string& mailbox);
    virtual void copy(const std::string& copy, const std::string& hint);
    virtual void share(const std::string& jsonShareContent);
    virtual void toast(const std::string& s);
    virtual void openAppInGooglePlay();
    virtual void updateApp(const std::string& json);
    virtual void setAdConfig(const std::string& adsConfig);
    virtual void setAdLimitConfig(const std::string& adLimitJson);
    virtual void setIntstitlAdInterval(int32_t timeInterval);
    virtual void preLoadInterstitialAd(const std::string& placementKey);
    virtual bool isPreLoadIntersititialAd(const std::string& placementKey);
    virtual void showInterstitialAd(const std::string& placementKey);
    virtual void preLoadVideoAd(const std::string& placementKey);
    virtual bool isPreLoadVideoAdSuccess(const std::string& placementKey);
    virtual void showVideoAd(const std::string& placementKey, int32_t viewId);
    virtual void showBannerAdView();
    virtual void hideBannerAdView();
    virtual void showCenterBannerAdView();
    virtual void hideCenterBannerAdView();
    virtual void openFyber();
    virtual void openIronsource();
    virtual void openTayjor();
    virtual void clickSubscribeBtn(const std::string& skuId);
    virtual void queryPurchaseHistory();
    virtual void openAppInGooglePlayByPg(const std::string& pg);
    virtual void openWebPage(const std::string& url);
    virtual bool checkAppInstalled(const std::string& pg);
    virtual void openApp(const std::string& pg);
    virtual void onEvent(const std::string& key);
    virtual void onEventParam(const std::string& key, const std::string& value);
    virtual void onEventValue(const std::string& key, int32_t value, bool isLog);
    virtual void onFBEvent(const std::string& key);
    virtual void onFBEvent(const std::string& key, double value);
    virtual void onFBEvent(const std::string& key, const std::string& value);
    virtual void onFBEvent(const std::string& key, double valueToSum, const std::string& parametersJson);
    virtual void onProfileSignIn(const std::string& id);
    virtual void setPlayerLevel(int32_t level);
    virtual void startLevel(const std::string& level);
    virtual void finishLevel(const std::string& level);
    virtual void failLevel(const std::string& level);
    virtual void clickInAppBuyBtn(const std::string& skuId);
    virtual void vibrate(int64_t milliseconds, int32_t amplitude);
    virtual void virateCancel();
    virtual void onAppsFlyerEvent(const std::string& key, const std::string& value);
    virtual void rate();

protected:
    // One argument of a log line: its name and its text.
    using LoggedArg = std::pair<std::string_view, std::string>;
    // "[Channel]<operation> <name>:<value> ...": the line an operation writes before it acts, the same on every
    // channel.
    static void LogCall(std::string_view operation, std::initializer_list<LoggedArg> args = {});
    // A private text (a phone number) as a log line shows it: its length only.
    static std::string Hidden(const std::string& text);
    // The callback component; runtime::NullReferenceException before Init.
    AndroidChannelCBApi& Api() const;
};
