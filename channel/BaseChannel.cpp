/*
 * Answers every bridge operation without a native side. Queries return fixed or locally derived
 * values, commands write a log line through LogCall, and the operations whose outcome arrives
 * later (sign-in, share, ads) call the callback component themselves before returning. Init has to
 * run first for that last group, because Api dereferences the component which Init adds. Little is
 * remembered between calls: the cached language code in the object and the made-up id in the
 * preferences; the clipboard is the one outside effect besides logs and callbacks.
 */
#include "channel/BaseChannel.h"

#include <algorithm>

#include "channel/FirebaseUserInfo.h"
#include "framework/app/AppConst.h"
#include "framework/launcher/AppProjectInfo.h"
#include "framework/log/LogUtil.h"
#include "platform/engine/Clipboard.h"
#include "platform/runtime/Format.h"
#include "server/net/ProtoLogText.h"
#include "services/device/DeviceConst.h"
#include "services/prefs/PrefsUtil.h"
#include "services/serialize/SerializeUtil.h"
#include "services/time/DateTimeMgr.h"

namespace {

// The simulated sign-in's account: fixed values of the real ones' form.
constexpr const char* TestMobile = "13800138000";
constexpr const char* TestNick = "TestPlayer";
constexpr const char* TestEmail = "test.player@example.com";
// Shared by TestSignIn and getFirebaseToken, so the simulated sign-in and a later token query give
// the same text.
constexpr const char* TestFirebaseToken = "test_firebase_token";

// Builds the JSON text of a successful sign-in. Only the type varies, so two providers yield the
// same account; ChannelMgr::OnLoginBindToken reads text of this form back into the same record
// type, so a field added there may need a value here.
std::string TestSignIn(const std::string& type) {
    FirebaseUserInfo info;
    info.isSuccess = true;
    info.type = type;
    info.id = "TestID";
    info.sex = "2";
    info.nick = TestNick;
    info.mobile = TestMobile;
    info.email = TestEmail;
    info.firebase_token = TestFirebaseToken;
    return SerializeUtil::ToJson(info);
}

}  // namespace

// Assembles the whole line first and writes it with one Log call. For example, showVideoAd with
// "INDEX_REWARD" and 3 gives "[Channel]showVideoAd placementKey:INDEX_REWARD viewId:3". The values
// are not escaped, so a space or colon inside one looks like a separator.
void BaseChannel::LogCall(std::string_view operation, std::initializer_list<LoggedArg> args) {
    // Skips only the assembly of the line: callers have already built their argument strings, so
    // the conversions in an argument list run with logging off too.
    if (!LogUtil::IsEnableLog)
        return;
    std::string line = "[Channel]";
    line += operation;
    for (const LoggedArg& arg : args) {
        line += ' ';
        line += arg.first;
        line += ':';
        line += arg.second;
    }
    LogUtil::Log(line);
}

// Counts bytes, not characters: "13800138000" becomes "(11 chars)", while one Chinese character in
// UTF-8 counts as three.
std::string BaseChannel::Hidden(const std::string& text) {
    return "(" + std::to_string(text.size()) + " chars)";
}

AndroidChannelCBApi& BaseChannel::Api() const {
    return *api;
}

// Normalises the separator and then cuts, so "zh-CN" becomes "zh_CN" and is kept as "zh". The
// virtual lang supplies the text, so a derived channel gets the same treatment. Once a code is
// cached, a later change of lang goes unnoticed.
std::string BaseChannel::langCode() {
    if (!_langCode.empty())
        return _langCode;
    std::string language = lang();
    // Returned without being cached, so a language that becomes known later is still picked up.
    if (language.empty())
        return language;
    std::replace(language.begin(), language.end(), '-', '_');
    const size_t underscore = language.find('_');
    // The test for a position above 0 keeps a text such as "_CN" whole, where cutting at 0 would
    // leave an empty code that the cache check takes for "not computed yet". A text without a
    // separator, such as "en", is also kept whole.
    _langCode = underscore != std::string::npos && underscore > 0 ? language.substr(0, underscore) : language;
    return _langCode;
}

// The component is created on the given object, so that object has to exist and outlive the use of
// Api. A second call adds another component and points api at the new one.
void BaseChannel::Init(engine::GameObject* go) {
    channelDesc = "Base";
    apiGo = go;
    api = apiGo->AddComponent<AndroidChannelCBApi>();
}

// Device facts: fixed values, without log lines.
std::string BaseChannel::lang() {
    return AppConst::DefaultLanguage;
}
std::string BaseChannel::dev_fac() {
    return "dell";
}
int32_t BaseChannel::sdk_int() {
    return 26;
}
std::string BaseChannel::dev_model() {
    return "alien";
}
bool BaseChannel::isRoot() {
    return false;
}
bool BaseChannel::isProxy() {
    return true;
}
bool BaseChannel::isVPN() {
    return true;
}
std::string BaseChannel::pg() {
    return AppProjectInfo::PackageName;
}
int32_t BaseChannel::ver_code() {
    return Test_verCode;
}
std::string BaseChannel::ver() {
    return AppConst::PackageVersion();
}
std::string BaseChannel::os_ver() {
    return "";
}
std::string BaseChannel::channel() {
    return "";
}
std::string BaseChannel::imsi() {
    return "";
}

// The first call stores the current time stamp text as the id and later calls return that stored
// text, so the id stays the same for as long as the preference entry exists. Removing the entry
// makes the next call create a new id.
std::string BaseChannel::aid() {
    const std::string stored = PrefsUtil::ReadString(NewAidTestKey);
    if (!stored.empty())
        return stored;
    PrefsUtil::WriteString(NewAidTestKey, DateTimeMgr::GetCurrTimestampInfo());
    // Reads the entry back instead of returning the time stamp directly, so the first call answers
    // from the same source as the later ones.
    return PrefsUtil::ReadString(NewAidTestKey);
}

std::string BaseChannel::umid() {
    return DeviceConst::DeviceIdentifier();
}
std::string BaseChannel::idfa() {
    return "";
}
std::string BaseChannel::hash() {
    return "";
}
// Also steers start-up: Channel reads this flag to choose LocalDebug and to set
// AppConst::IsDebugVersion.
bool BaseChannel::debug() {
    return true;
}
std::string BaseChannel::network() {
    return "wifi";
}
bool BaseChannel::isNetworkAvailable() {
    return true;
}

// Logs the answer as well as the call, which is why it writes its line directly: LogCall prints
// arguments only.
std::string BaseChannel::getCountry() {
    const std::string country = "test";
    LogUtil::Log("[Channel]getCountry " + country);
    return country;
}

// The line names the operation alone; the token itself stays out of the log.
std::string BaseChannel::getFirebaseToken() {
    LogCall("getFirebaseToken");
    return TestFirebaseToken;
}

// Does not depend on an earlier sign-in, and firebaseSignOut does not change it, since no sign-in
// state is kept here.
bool BaseChannel::firebaseIsLogin() {
    LogCall("firebaseIsLogin");
    return true;
}

std::string BaseChannel::getAdWords() {
    LogCall("getAdWords");
    return "";
}

void BaseChannel::clearAdWords() {
    LogCall("clearAdWords");
}
void BaseChannel::firebaseSignOut() {
    LogCall("firebaseSignOut");
}

// The number passed in decides nothing: the callback gets the fixed TestMobile whatever was typed,
// and the log shows only the input's length.
void BaseChannel::accountKitTokenCheck(const std::string& mobile) {
    LogCall("accountKitTokenCheck", {{"mobile", Hidden(mobile)}});
    Api().onAccountKitMobile(TestMobile);
}

// Completes at once: the callback component is called before this returns, so whoever waits for
// the result has to be ready before the call.
void BaseChannel::facebookLogin() {
    LogCall("facebookLogin");
    Api().onLoginBindToken(TestSignIn("facebook"));
}

void BaseChannel::googleLogin() {
    LogCall("googleLogin");
    Api().onLoginBindToken(TestSignIn("google"));
}

// Logs the masked form of the id, not the id itself.
void BaseChannel::sendUID(const std::string& uid) {
    LogCall("sendUID", {{"uid", ProtoLogText::MaskedUid(uid)}});
}
void BaseChannel::directorInitSuccess() {
    LogCall("directorInitSuccess");
}
void BaseChannel::hideSplashPage() {
    LogCall("hideSplashPage");
}
void BaseChannel::feedback(const std::string& mailbox) {
    LogCall("feedback", {{"mailbox", mailbox}});
}

// Really fills the clipboard, unlike most commands here; hint is only logged.
void BaseChannel::copy(const std::string& copy, const std::string& hint) {
    LogCall("copy", {{"copy", copy}, {"hint", hint}});
    engine::Clipboard::SetText(copy);
}

// Reports success immediately, whatever the content. The result is the text "true", not a bool.
void BaseChannel::share(const std::string& jsonShareContent) {
    LogCall("share", {{"jsonShareContent", jsonShareContent}});
    Api().shareSuccess("true");
}

void BaseChannel::toast(const std::string& s) {
    LogCall("toast", {{"s", s}});
}
void BaseChannel::openAppInGooglePlay() {
    LogCall("openAppInGooglePlay");
}
void BaseChannel::updateApp(const std::string& json) {
    LogUtil::Log("[Channel]跳转到GooglePlay更新App json:" + json);
}

// An empty configuration gets its own log line and stops there, so the log tells it apart from a
// configuration that was handed over. Neither case stores anything; setAdLimitConfig follows the
// same pattern.
void BaseChannel::setAdConfig(const std::string& adsConfig) {
    if (adsConfig.empty()) {
        LogUtil::Log("[Channel]设置广告配置 配置为空");
        return;
    }
    LogCall("setAdConfig", {{"adsConfig", adsConfig}});
}

void BaseChannel::setAdLimitConfig(const std::string& adLimitJson) {
    if (adLimitJson.empty()) {
        LogUtil::Log("[Channel]设置广告限制配置 配置为空");
        return;
    }
    LogCall("setAdLimitConfig", {{"adLimitJson", adLimitJson}});
}

void BaseChannel::setIntstitlAdInterval(int32_t timeInterval) {
    LogCall("setIntstitlAdInterval", {{"timeInterval", std::to_string(timeInterval)}});
}

void BaseChannel::preLoadInterstitialAd(const std::string& placementKey) {
    LogCall("preLoadInterstitialAd", {{"placementKey", placementKey}});
}

// Answers true for any placement, whether or not preLoadInterstitialAd was called for it, so
// callers never wait for a load here.
bool BaseChannel::isPreLoadIntersititialAd(const std::string& placementKey) {
    const bool isPreLoad = true;
    LogUtil::LogFormat("[Channel]是否缓存插屏广告完成 placementKey:{0} isPreLoad:{1}", placementKey, isPreLoad);
    return isPreLoad;
}

// The ad closes as soon as it is shown: the close callback gets the same placement key inside this
// call. A caller has to store its pending result before calling.
void BaseChannel::showInterstitialAd(const std::string& placementKey) {
    LogCall("showInterstitialAd", {{"placementKey", placementKey}});
    Api().onInterstitialAdClose(placementKey);
}

void BaseChannel::preLoadVideoAd(const std::string& placementKey) {
    LogCall("preLoadVideoAd", {{"placementKey", placementKey}});
}

bool BaseChannel::isPreLoadVideoAdSuccess(const std::string& placementKey) {
    LogCall("isPreLoadVideoAdSuccess", {{"placementKey", placementKey}});
    return true;
}

// Goes straight to the reward, without any load, open or close callback, so code that relies on
// those steps is not exercised here. As with the interstitial, the pending result must be stored
// first; viewId is only logged.
void BaseChannel::showVideoAd(const std::string& placementKey, int32_t viewId) {
    LogCall("showVideoAd", {{"placementKey", placementKey}, {"viewId", std::to_string(viewId)}});
    Api().onVideoAdRewarded(placementKey);
}

void BaseChannel::showBannerAdView() {
    LogCall("showBannerAdView");
}
void BaseChannel::hideBannerAdView() {
    LogCall("hideBannerAdView");
}
void BaseChannel::showCenterBannerAdView() {
    LogCall("showCenterBannerAdView");
}
void BaseChannel::hideCenterBannerAdView() {
    LogCall("hideCenterBannerAdView");
}
void BaseChannel::openFyber() {
    LogCall("openFyber");
}
void BaseChannel::openIronsource() {
    LogCall("openIronsource");
}
void BaseChannel::openTayjor() {
    LogCall("openTayjor");
}
void BaseChannel::clickSubscribeBtn(const std::string& skuId) {
    LogCall("clickSubscribeBtn", {{"skuId", skuId}});
}
void BaseChannel::queryPurchaseHistory() {
    LogCall("queryPurchaseHistory");
}
void BaseChannel::openAppInGooglePlayByPg(const std::string& pg) {
    LogCall("openAppInGooglePlayByPg", {{"pg", pg}});
}
void BaseChannel::openWebPage(const std::string& url) {
    LogCall("openWebPage", {{"url", url}});
}

// Answers false for any package, so callers take their "not installed" path.
bool BaseChannel::checkAppInstalled(const std::string& pg) {
    LogCall("checkAppInstalled", {{"pg", pg}});
    return false;
}

void BaseChannel::openApp(const std::string& pg) {
    LogCall("openApp", {{"pg", pg}});
}
void BaseChannel::onEvent(const std::string& key) {
    LogCall("onEvent", {{"key", key}});
}

void BaseChannel::onEventParam(const std::string& key, const std::string& value) {
    LogCall("onEventParam", {{"key", key}, {"value", value}});
}

// isLog decides whether the line appears; with false the call leaves no trace.
void BaseChannel::onEventValue(const std::string& key, int32_t value, bool isLog) {
    if (isLog)
        LogCall("onEventValue", {{"key", key}, {"value", std::to_string(value)}});
}

void BaseChannel::onFBEvent(const std::string& key) {
    LogCall("onFBEvent", {{"key", key}});
}

// The four overloads log under one name and are told apart by their arguments. An integer value
// lands here through conversion to double, while a string literal picks the text overload.
void BaseChannel::onFBEvent(const std::string& key, double value) {
    LogCall("onFBEvent", {{"key", key}, {"value", runtime::ToString(value)}});
}

void BaseChannel::onFBEvent(const std::string& key, const std::string& value) {
    LogCall("onFBEvent", {{"key", key}, {"value", value}});
}

void BaseChannel::onFBEvent(const std::string& key, double valueToSum, const std::string& parametersJson) {
    LogCall("onFBEvent",
            {{"key", key}, {"valueToSum", runtime::ToString(valueToSum)}, {"parametersJson", parametersJson}});
}

void BaseChannel::onProfileSignIn(const std::string& id) {
    LogCall("onProfileSignIn", {{"id", id}});
}

void BaseChannel::setPlayerLevel(int32_t level) {
    LogCall("setPlayerLevel", {{"level", std::to_string(level)}});
}

void BaseChannel::startLevel(const std::string& level) {
    LogCall("startLevel", {{"level", level}});
}
void BaseChannel::finishLevel(const std::string& level) {
    LogCall("finishLevel", {{"level", level}});
}
void BaseChannel::failLevel(const std::string& level) {
    LogCall("failLevel", {{"level", level}});
}
void BaseChannel::clickInAppBuyBtn(const std::string& skuId) {
    LogCall("clickInAppBuyBtn", {{"skuId", skuId}});
}
// The parameters are unnamed because neither duration nor strength enters the log line.
void BaseChannel::vibrate(int64_t, int32_t) {
    LogUtil::Log("[Channel]开启震动");
}
void BaseChannel::virateCancel() {
    LogUtil::Log("[Channel]取消震动");
}

void BaseChannel::onAppsFlyerEvent(const std::string& key, const std::string& value) {
    LogCall("onAppsFlyerEvent", {{"key", key}, {"value", value}});
}

void BaseChannel::rate() {
    LogCall("openAppInGooglePlay");
}
