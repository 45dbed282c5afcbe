/*
 * Turns channel operations into synchronous calls of Java methods. A logged operation usually
 * writes its line with LogCall, then hands its short name and boxed arguments to CallVoid or
 * CallReturn. These pass both to the component behind Api(), which adds the prefix and calls the
 * Java object it holds itself. The object bound by Init is a second, separate binding: it serves
 * CallVoidApi and CallReturnApi of this class, which build their names from this class's own
 * apiPrefix. No answers are cached here, so a getter called twice crosses into Java twice.
 */
#include "channel/AndroidChannel.h"

#include "framework/app/AppConst.h"
#include "framework/launcher/AppProjectInfo.h"
#include "framework/log/LogUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/native/AndroidPlayer.h"
#include "platform/runtime/Format.h"
#include "server/net/ProtoLogText.h"

namespace {

using native::JavaArgs;
using native::JavaValue;

// Boxes a string as one JavaValue, so that the argument lists below can mix it with boxed numbers.
// The position in the list is the position of the Java parameter.
JavaValue Text(const std::string& text) {
    return JavaValue(text);
}

}  // namespace

// Only copies two settings; the Java class is looked up later, in Init. The prefix is a copy as
// well, so a later change of AppProjectInfo::SDKApiPrefix does not reach an object that already
// exists.
AndroidChannel::AndroidChannel() : className(AppConst::AndroidSDKClassName), apiPrefix(AppProjectInfo::SDKApiPrefix) {}

// Used by CallVoidApi and CallReturnApi of this class only. The operations below get their names
// from the component's MethodName, so changing apiPrefix alone does not rename the Java methods
// they call.
std::string AndroidChannel::MethodName(const std::string& apiFunc) const {
    return runtime::Format("{0}_{1}", apiPrefix, apiFunc);
}

// Needs Init to have run on Android first, since that is where androidObject gets its value.
void AndroidChannel::CallVoidApi(const std::string& apiFunc, const JavaArgs& args) {
    androidObject.Call(MethodName(apiFunc), args);
}

// The base class gets the game object first, then the Java side is bound. The description is set
// before the platform test, so it reads "Android" in a run on another platform too.
void AndroidChannel::Init(engine::GameObject* go) {
    BaseChannel::Init(go);
    channelDesc = "Android";
    if (engine::Application::platform() != engine::RuntimePlatform::Android)
        return;
    androidClass = native::JavaClass(className);
    // A substring test decides how the object is found. If className contains the engine player's
    // class name, the object is the current activity, read from a static field; any other class
    // must offer its object in a static "Instance".
    if (className.find(native::AndroidPlayer::ClassName) != std::string::npos) {
        androidObject = androidClass.Get<native::JavaObject>(native::AndroidPlayer::CurrentActivityField);
        // Leaving here means the activity does not get the "init" call below, which is meant for
        // an "Instance" object only.
        return;
    }
    androidObject = androidClass.Get<native::JavaObject>("Instance");
    // "init" goes to the object directly and without the prefix, unlike the names built by
    // MethodName. The test skips the call when the static field holds no object.
    if (androidObject)
        androidObject.Call("init");
}

// The way out for operations without a result; CallReturn in the header is its twin for those with
// one. Both ask Api() anew on each call and keep no reference to the component.
void AndroidChannel::CallVoid(const std::string& apiFunc, const JavaArgs& args) {
    Api().CallVoidApi(apiFunc, args);
}

// Device facts: one native call each, never cached, without log lines.
std::string AndroidChannel::lang() {
    // The string is the part of the Java method's name after the underscore, and the template
    // argument is the result type requested from Java. Neither is checked by the C++ compiler
    // against the Java side, so a change there has to be repeated here by hand.
    return CallReturn<std::string>("lang");
}
std::string AndroidChannel::dev_fac() {
    return CallReturn<std::string>("dev_fac");
}
int32_t AndroidChannel::sdk_int() {
    return CallReturn<int32_t>("sdk_int");
}
std::string AndroidChannel::dev_model() {
    return CallReturn<std::string>("dev_model");
}
bool AndroidChannel::isRoot() {
    return CallReturn<bool>("isRoot");
}
bool AndroidChannel::isProxy() {
    return CallReturn<bool>("isProxy");
}
bool AndroidChannel::isVPN() {
    return CallReturn<bool>("isVPN");
}

// A development build of the Android side reports its package with ".dev" appended; the product's id stands.
std::string AndroidChannel::pg() {
    const std::string package = CallReturn<std::string>("pg");
    const std::string dev = ".dev";
    // The size test must come first: for a three-character name the unsigned subtraction 3 - 4
    // would wrap to a huge position and compare would throw. For "com.example.dev" the size is 15,
    // so the 4 characters from position 11 are compared, they match, and
    // AppProjectInfo::PackageName is returned. A ".dev" in the middle or in capitals does not
    // match.
    if (package.size() >= dev.size() && package.compare(package.size() - dev.size(), dev.size(), dev) == 0)
        return AppProjectInfo::PackageName;
    return package;
}

int32_t AndroidChannel::ver_code() {
    return CallReturn<int32_t>("ver_code");
}
std::string AndroidChannel::ver() {
    return CallReturn<std::string>("ver");
}
std::string AndroidChannel::os_ver() {
    return CallReturn<std::string>("os_ver");
}
std::string AndroidChannel::channel() {
    return CallReturn<std::string>("channel");
}
std::string AndroidChannel::imsi() {
    return CallReturn<std::string>("imsi");
}
std::string AndroidChannel::aid() {
    return CallReturn<std::string>("aid");
}
std::string AndroidChannel::umid() {
    return CallReturn<std::string>("umid");
}
std::string AndroidChannel::idfa() {
    return CallReturn<std::string>("idfa");
}
std::string AndroidChannel::hash() {
    return CallReturn<std::string>("hash");
}
bool AndroidChannel::debug() {
    return CallReturn<bool>("debug");
}
std::string AndroidChannel::network() {
    return CallReturn<std::string>("network");
}
bool AndroidChannel::isNetworkAvailable() {
    return CallReturn<bool>("isNetworkAvailable");
}

std::string AndroidChannel::getCountry() {
    const std::string country = CallReturn<std::string>("getCountry");
    // Written after the call because the line contains the answer; if the Java call throws, no
    // line appears.
    LogUtil::Log("[Channel]getCountry " + country);
    return country;
}

std::string AndroidChannel::getFirebaseToken() {
    // Written before the call, so the line is there even if Java throws. It holds the name only;
    // the returned token is not logged.
    LogCall("getFirebaseToken");
    return CallReturn<std::string>("getFirebaseToken");
}

bool AndroidChannel::firebaseIsLogin() {
    LogCall("firebaseIsLogin");
    return CallReturn<bool>("firebaseIsLogin");
}

std::string AndroidChannel::getAdWords() {
    LogCall("getAdWords");
    return CallReturn<std::string>("getAdWords");
}

void AndroidChannel::clearAdWords() {
    LogCall("clearAdWords");
    CallVoid("clearAdWords");
}

void AndroidChannel::firebaseSignOut() {
    LogCall("firebaseSignOut");
    CallVoid("firebaseSignOut");
}

void AndroidChannel::accountKitTokenCheck(const std::string& mobile) {
    // The log gets Hidden(mobile) while Java gets the number unchanged. Keep the two apart when
    // editing: the plain number belongs in the argument list only.
    LogCall("accountKitTokenCheck", {{"mobile", Hidden(mobile)}});
    CallVoid("accountKitTokenCheck", {Text(mobile)});
}

void AndroidChannel::facebookLogin() {
    LogCall("facebookLogin");
    CallVoid("facebookLogin");
}

void AndroidChannel::googleLogin() {
    LogCall("googleLogin");
    CallVoid("googleLogin");
}

void AndroidChannel::sendUID(const std::string& uid) {
    // The log line takes the masked form of the uid; the Java call below needs the full one.
    LogCall("sendUID", {{"uid", ProtoLogText::MaskedUid(uid)}});
    CallVoid("sendUID", {Text(uid)});
}

void AndroidChannel::directorInitSuccess() {
    LogCall("directorInitSuccess");
    CallVoid("directorInitSuccess");
}

void AndroidChannel::hideSplashPage() {
    LogCall("hideSplashPage");
    CallVoid("hideSplashPage");
}

void AndroidChannel::feedback(const std::string& mailbox) {
    LogCall("feedback", {{"mailbox", mailbox}});
    CallVoid("feedback", {Text(mailbox)});
}

void AndroidChannel::copy(const std::string& copy, const std::string& hint) {
    LogCall("copy", {{"copy", copy}, {"hint", hint}});
    CallVoid("copy", {Text(copy), Text(hint)});
}

void AndroidChannel::share(const std::string& jsonShareContent) {
    LogCall("share", {{"jsonShareContent", jsonShareContent}});
    CallVoid("share", {Text(jsonShareContent)});
}

void AndroidChannel::toast(const std::string& s) {
    LogCall("toast", {{"s", s}});
    CallVoid("toast", {Text(s)});
}

void AndroidChannel::openAppInGooglePlay() {
    LogCall("openAppInGooglePlay");
    CallVoid("openAppInGooglePlay");
}

void AndroidChannel::updateApp(const std::string& json) {
    // The line says that the player is sent to Google Play to update the application, followed by
    // the json in full. It is built by hand rather than through LogCall, so it has a different
    // shape from its neighbours.
    LogUtil::Log("[Channel]跳转到GooglePlay更新App json:" + json);
    CallVoid("updateApp", {Text(json)});
}

void AndroidChannel::setAdConfig(const std::string& adsConfig) {
    // An empty configuration is logged as such ("the configuration is empty") and goes no further,
    // so Java keeps whatever it was given before.
    if (adsConfig.empty()) {
        LogUtil::Log("[Channel]设置广告配置 配置为空");
        return;
    }
    LogCall("setAdConfig", {{"adsConfig", adsConfig}});
    CallVoid("setAdConfig", {Text(adsConfig)});
}

void AndroidChannel::setAdLimitConfig(const std::string& adLimitJson) {
    // Same rule as in setAdConfig: an empty text is logged and does not reach Java.
    if (adLimitJson.empty()) {
        LogUtil::Log("[Channel]设置广告限制配置 配置为空");
        return;
    }
    LogCall("setAdLimitConfig", {{"adLimitJson", adLimitJson}});
    CallVoid("setAdLimitConfig", {Text(adLimitJson)});
}

void AndroidChannel::setIntstitlAdInterval(int32_t timeInterval) {
    LogCall("setIntstitlAdInterval", {{"timeInterval", std::to_string(timeInterval)}});
    // The number is boxed as an integer; its text form is for the log only. The value is passed on
    // without a range check.
    CallVoid("setIntstitlAdInterval", {JavaValue(timeInterval)});
}

void AndroidChannel::preLoadInterstitialAd(const std::string& placementKey) {
    LogCall("preLoadInterstitialAd", {{"placementKey", placementKey}});
    CallVoid("preLoadInterstitialAd", {Text(placementKey)});
}

bool AndroidChannel::isPreLoadIntersititialAd(const std::string& placementKey) {
    // Asked before logging, since the line reports both the placement and the answer. The name
    // string is matched as exact text, so it must keep this spelling for as long as the Java
    // method does.
    const bool isPreLoad = CallReturn<bool>("isPreLoadIntersititialAd", {Text(placementKey)});
    LogUtil::LogFormat("[Channel]是否缓存插屏广告完成 placementKey:{0} isPreLoad:{1}", placementKey, isPreLoad);
    return isPreLoad;
}

void AndroidChannel::showInterstitialAd(const std::string& placementKey) {
    LogCall("showInterstitialAd", {{"placementKey", placementKey}});
    CallVoid("showInterstitialAd", {Text(placementKey)});
}

void AndroidChannel::preLoadVideoAd(const std::string& placementKey) {
    LogCall("preLoadVideoAd", {{"placementKey", placementKey}});
    CallVoid("preLoadVideoAd", {Text(placementKey)});
}

bool AndroidChannel::isPreLoadVideoAdSuccess(const std::string& placementKey) {
    LogCall("isPreLoadVideoAdSuccess", {{"placementKey", placementKey}});
    return CallReturn<bool>("isPreLoadVideoAdSuccess", {Text(placementKey)});
}

// The Android side takes the placement only; the view id reaches the log line.
void AndroidChannel::showVideoAd(const std::string& placementKey, int32_t viewId) {
    LogCall("showVideoAd", {{"placementKey", placementKey}, {"viewId", std::to_string(viewId)}});
    // A second line through the engine's own log, saying that the Android ad interface was called.
    // It is written before the call, so it does not prove that Java accepted the request.
    engine::Debug::Log("调用了安卓广告接口");
    CallVoid("showVideoAd", {Text(placementKey)});
}

void AndroidChannel::showBannerAdView() {
    LogCall("showBannerAdView");
    CallVoid("showBannerAdView");
}

void AndroidChannel::hideBannerAdView() {
    LogCall("hideBannerAdView");
    CallVoid("hideBannerAdView");
}

void AndroidChannel::showCenterBannerAdView() {
    LogCall("showCenterBannerAdView");
    // The Java name has no "View" at the end, while the log line above shows the C++ name. Keep
    // this difference when searching logs or renaming either side.
    CallVoid("showCenterBannerAd");
}

void AndroidChannel::hideCenterBannerAdView() {
    LogCall("hideCenterBannerAdView");
    // As with the show call, the Java name is shorter than the C++ one.
    CallVoid("hideCenterBannerAd");
}

void AndroidChannel::openFyber() {
    LogCall("openFyber");
    CallVoid("openFyber");
}

void AndroidChannel::openIronsource() {
    LogCall("openIronsource");
    CallVoid("openIronsource");
}

void AndroidChannel::openTayjor() {
    LogCall("openTayjor");
    CallVoid("openTayjor");
}

void AndroidChannel::clickSubscribeBtn(const std::string& skuId) {
    LogCall("clickSubscribeBtn", {{"skuId", skuId}});
    CallVoid("clickSubscribeBtn", {Text(skuId)});
}

void AndroidChannel::queryPurchaseHistory() {
    LogCall("queryPurchaseHistory");
    CallVoid("queryPurchaseHistory");
}

void AndroidChannel::openAppInGooglePlayByPg(const std::string& pg) {
    LogCall("openAppInGooglePlayByPg", {{"pg", pg}});
    CallVoid("openAppInGooglePlayByPg", {Text(pg)});
}

void AndroidChannel::openWebPage(const std::string& url) {
    LogCall("openWebPage", {{"url", url}});
    CallVoid("openWebPage", {Text(url)});
}

bool AndroidChannel::checkAppInstalled(const std::string& pg) {
    LogCall("checkAppInstalled", {{"pg", pg}});
    return CallReturn<bool>("checkAppInstalled", {Text(pg)});
}

void AndroidChannel::openApp(const std::string& pg) {
    LogCall("openApp", {{"pg", pg}});
    CallVoid("openApp", {Text(pg)});
}

void AndroidChannel::onEvent(const std::string& key) {
    LogCall("onEvent", {{"key", key}});
    CallVoid("onEvent", {Text(key)});
}

void AndroidChannel::onEventParam(const std::string& key, const std::string& value) {
    LogCall("onEventParam", {{"key", key}, {"value", value}});
    CallVoid("onEventParam", {Text(key), Text(value)});
}

// isLog only decides the log line; the Android side gets the key and the value.
void AndroidChannel::onEventValue(const std::string& key, int32_t value, bool isLog) {
    if (isLog)
        LogCall("onEventValue", {{"key", key}, {"value", std::to_string(value)}});
    CallVoid("onEventValue", {Text(key), JavaValue(value)});
}

// The four onFBEvent overloads call one Java name and differ only in the number and types of the
// boxed arguments: key; key and double; key and text; key, double and text. The Java side needs a
// matching form for each.
void AndroidChannel::onFBEvent(const std::string& key) {
    LogCall("onFBEvent", {{"key", key}});
    CallVoid("onFBEvent", {Text(key)});
}

// An integer argument also lands here: onFBEvent("k", 5) converts 5 to the double 5.0, whereas
// onFBEvent("k", "5") picks the text overload.
void AndroidChannel::onFBEvent(const std::string& key, double value) {
    LogCall("onFBEvent", {{"key", key}, {"value", runtime::ToString(value)}});
    CallVoid("onFBEvent", {Text(key), JavaValue(value)});
}

void AndroidChannel::onFBEvent(const std::string& key, const std::string& value) {
    LogCall("onFBEvent", {{"key", key}, {"value", value}});
    CallVoid("onFBEvent", {Text(key), Text(value)});
}

void AndroidChannel::onFBEvent(const std::string& key, double valueToSum, const std::string& parametersJson) {
    LogCall("onFBEvent",
            {{"key", key}, {"valueToSum", runtime::ToString(valueToSum)}, {"parametersJson", parametersJson}});
    // The order is key, number, text. The json is passed through as it is, without being parsed or
    // checked here.
    CallVoid("onFBEvent", {Text(key), JavaValue(valueToSum), Text(parametersJson)});
}

void AndroidChannel::onProfileSignIn(const std::string& id) {
    LogCall("onProfileSignIn", {{"id", id}});
    CallVoid("onProfileSignIn", {Text(id)});
}

// The level is boxed as an integer here, while startLevel, finishLevel and failLevel take theirs
// as text, so the values are not interchangeable between these calls.
void AndroidChannel::setPlayerLevel(int32_t level) {
    LogCall("setPlayerLevel", {{"level", std::to_string(level)}});
    CallVoid("setPlayerLevel", {JavaValue(level)});
}

void AndroidChannel::startLevel(const std::string& level) {
    LogCall("startLevel", {{"level", level}});
    CallVoid("startLevel", {Text(level)});
}

void AndroidChannel::finishLevel(const std::string& level) {
    LogCall("finishLevel", {{"level", level}});
    CallVoid("finishLevel", {Text(level)});
}

void AndroidChannel::failLevel(const std::string& level) {
    LogCall("failLevel", {{"level", level}});
    CallVoid("failLevel", {Text(level)});
}

void AndroidChannel::clickInAppBuyBtn(const std::string& skuId) {
    LogCall("clickInAppBuyBtn", {{"skuId", skuId}});
    // The Java name is "clickInAppBtn", without the "Buy" that the C++ method and its log line
    // carry.
    CallVoid("clickInAppBtn", {Text(skuId)});
}

void AndroidChannel::vibrate(int64_t milliseconds, int32_t amplitude) {
    // Milliseconds is boxed from a 64-bit integer and amplitude from a 32-bit one, so the two
    // boxes differ in type. Changing a parameter's C++ type also changes what is offered to the
    // Java method.
    CallVoid("vibrate", {JavaValue(milliseconds), JavaValue(amplitude)});
}

void AndroidChannel::virateCancel() {
    CallVoid("virateCancel");
}

void AndroidChannel::onAppsFlyerEvent(const std::string& key, const std::string& value) {
    LogCall("onAppsFlyerEvent", {{"key", key}, {"value", value}});
    CallVoid("onAppsFlyerEvent", {Text(key), Text(value)});
}

// The store page of the application itself is where the player rates it.
void AndroidChannel::rate() {
    // Goes through the virtual method, so a subclass that overrides openAppInGooglePlay changes
    // this one too. The log shows "openAppInGooglePlay", with no separate line for the rating.
    openAppInGooglePlay();
}
