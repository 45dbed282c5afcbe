#pragma once
// The channel of the Android side: every operation is a call of a method of the current activity, named after
// the product word and the operation ("glimwick_ver"), with the operation's arguments boxed in order. Each
// operation but Init, the device facts, vibrate and virateCancel first writes its "[Channel]" log line. The
// calls are synchronous; a method the Android side lacks or that fails throws native::JavaException to the
// caller, and a call off the device (no activity bound) throws runtime::NullReferenceException.
#include <string>

#include "channel/BaseChannel.h"
#include "platform/native/JavaObject.h"

class AndroidChannel : public BaseChannel {
public:
    // The class the channel binds on Android: the engine's player class, or a class with a static "Instance".
    std::string className;
    native::JavaObject androidClass;
    native::JavaObject androidObject;
    // The product word that begins the activity's method names.
    std::string apiPrefix;

    AndroidChannel();

    // "<apiPrefix>_<apiFunc>" called on the channel's own androidObject, bypassing the callback component, which
    // every operation below goes through. Off the device there is no object: runtime::NullReferenceException.
    void CallVoidApi(const std::string& apiFunc, const native::JavaArgs& args = {});
    template <typename T>
    T CallReturnApi(const std::string& apiFunc, const native::JavaArgs& args = {}) {
        return androidObject.Call<T>(MethodName(apiFunc), args);
    }

    void Init(engine::GameObject* apiGo) override;
    std::string lang() override;
    std::string dev_fac() override;
    int32_t sdk_int() override;
    std::string dev_model() override;
    bool isRoot() override;
    bool isProxy() override;
    bool isVPN() override;
    std::string pg() override;
    int32_t ver_code() override;
    std::string ver() override;
    std::string os_ver() override;
    std::string channel() override;
    std::string imsi() override;
    std::string aid() override;
    std::string umid() override;
    std::string idfa() override;
    std::string hash() override;
    bool debug() override;
    std::string network() override;
    bool isNetworkAvailable() override;
    std::string getCountry() override;
    std::string getFirebaseToken() override;
    bool firebaseIsLogin() override;
    std::string getAdWords() override;
    void clearAdWords() override;
    void firebaseSignOut() override;
    void accountKitTokenCheck(const std::string& mobile) override;
    void facebookLogin() override;
    void googleLogin() override;
    void sendUID(const std::string& uid) override;
    void directorInitSuccess() override;
    void hideSplashPage() override;
    void feedback(const std::string& mailbox) override;
    void copy(const std::string& copy, const std::string& hint) override;
    void share(const std::string& jsonShareContent) override;
    void toast(const std::string& s) override;
    void openAppInGooglePlay() override;
    void updateApp(const std::string& json) override;
    void setAdConfig(const std::string& adsConfig) override;
    void setAdLimitConfig(const std::string& adLimitJson) override;
    void setIntstitlAdInterval(int32_t timeInterval) override;
    void preLoadInterstitialAd(const std::string& placementKey) override;
    bool isPreLoadIntersititialAd(const std::string& placementKey) override;
    void showInterstitialAd(const std::string& placementKey) override;
    void preLoadVideoAd(const std::string& placementKey) override;
    bool isPreLoadVideoAdSuccess(const std::string& placementKey) override;
    void showVideoAd(const std::string& placementKey, int32_t viewId) override;
    void showBannerAdView() override;
    void hideBannerAdView() override;
    void showCenterBannerAdView() override;
    void hideCenterBannerAdView() override;
    void openFyber() override;
    void openIronsource() override;
    void openTayjor() override;
    void clickSubscribeBtn(const std::string& skuId) override;
    void queryPurchaseHistory() override;
    void openAppInGooglePlayByPg(const std::string& pg) override;
    void openWebPage(const std::string& url) override;
    bool checkAppInstalled(const std::string& pg) override;
    void openApp(const std::string& pg) override;
    void onEvent(const std::string& key) override;
    void onEventParam(const std::string& key, const std::string& value) override;
    void onEventValue(const std::string& key, int32_t value, bool isLog) override;
    void onFBEvent(const std::string& key) override;
    void onFBEvent(const std::string& key, double value) override;
    void onFBEvent(const std::string& key, const std::string& value) override;
    void onFBEvent(const std::string& key, double valueToSum, const std::string& parametersJson) override;
    void onProfileSignIn(const std::string& id) override;
    void setPlayerLevel(int32_t level) override;
    void startLevel(const std::string& level) override;
    void finishLevel(const std::string& level) override;
    void failLevel(const std::string& level) override;
    void clickInAppBuyBtn(const std::string& skuId) override;
    void vibrate(int64_t milliseconds, int32_t amplitude) override;
    void virateCancel() override;
    void onAppsFlyerEvent(const std::string& key, const std::string& value) override;
    void rate() override;

protected:
    std::string MethodName(const std::string& apiFunc) const;
    void CallVoid(const std::string& apiFunc, const native::JavaArgs& args = {});
    template <typename T>
    T CallReturn(const std::string& apiFunc, const native::JavaArgs& args = {}) {
        return Api().CallReturnApi<T>(apiFunc, args);
    }
};
