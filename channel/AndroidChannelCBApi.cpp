/*
 * Joins the game and the Android side in both directions. Outgoing calls take the activity that
 * Awake stored, build a prefixed method name and call it at once. Incoming messages reach the
 * entries registered by name in the constructor; an entry logs its text in full or by length, and
 * many then post an id with a payload through Post. Some entries only log. No state is kept
 * between messages, so listeners must draw their own conclusions from the sequence.
 */
#include "channel/AndroidChannelCBApi.h"

#include <algorithm>
#include <any>
#include <cctype>

#include "channel/BaseChannel.h"
#include "channel/Channel.h"
#include "framework/dispatcher/ChannelDispatcher.h"
#include "framework/log/LogUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/SendMessage.h"
#include "platform/native/AndroidPlayer.h"
#include "platform/runtime/Format.h"

namespace {

// Without a dispatcher the message is dropped silently and the entry is not told. The payload
// keeps the type it was given, so a listener has to cast the std::any to exactly that type:
// std::string for the text entries, bool for the share and network ones.
void Post(ChannelMsgId id, const std::any& payload) {
    if (ChannelDispatcher* dispatcher = ChannelDispatcher::Instance())
        dispatcher->Dispatch(id, payload);
}

// Tokens, phone numbers, personal records and purchases stay out of the log: only their size is written.
void LogPrivate(const std::string& entry, const std::string& text) {
    // The size counts bytes, so a non-ASCII character counts more than once in UTF-8. A 12-byte
    // token gives "[Channel]onFirebaseToken push token (12 chars)".
    LogUtil::LogFormat("[Channel]{0} ({1} chars)", entry, static_cast<int64_t>(text.size()));
}

void LogPlain(const std::string& entry, const std::string& text) {
    LogUtil::Log("[Channel]" + entry + " " + text);
}

}  // namespace

AndroidChannelCBApi::AndroidChannelCBApi() {
    // A static local is initialized once per process, so further components do not register the
    // entries again. The comma expression is there because RegisterEntries returns nothing and the
    // variable needs a value.
    static const bool registered = (RegisterEntries(), true);
    (void)registered;
}

void AndroidChannelCBApi::RegisterEntries() {
    using R = engine::MessageReceivers;
    // The string is the message name the Android side sends and must match it exactly; the
    // compiler checks only the method pointer. A new callback needs both its method and a line
    // here.
    R::Register<AndroidChannelCBApi>("onAccountKitMobile", &AndroidChannelCBApi::onAccountKitMobile);
    R::Register<AndroidChannelCBApi>("onLoginBindToken", &AndroidChannelCBApi::onLoginBindToken);
    R::Register<AndroidChannelCBApi>("onAndroidLifecycleListener", &AndroidChannelCBApi::onAndroidLifecycleListener);
    R::Register<AndroidChannelCBApi>("shareSuccess", &AndroidChannelCBApi::shareSuccess);
    R::Register<AndroidChannelCBApi>("networkStatusChanged", &AndroidChannelCBApi::networkStatusChanged);
    R::Register<AndroidChannelCBApi>("onFirebaseToken", &AndroidChannelCBApi::onFirebaseToken);
    R::Register<AndroidChannelCBApi>("updatePersonInfo", &AndroidChannelCBApi::updatePersonInfo);
    R::Register<AndroidChannelCBApi>("updateAppLists", &AndroidChannelCBApi::updateAppLists);
    R::Register<AndroidChannelCBApi>("sendAdwords", &AndroidChannelCBApi::sendAdwords);
    R::Register<AndroidChannelCBApi>("onInterstitialAdClose", &AndroidChannelCBApi::onInterstitialAdClose);
    R::Register<AndroidChannelCBApi>("onVideoAdLoadStart", &AndroidChannelCBApi::onVideoAdLoadStart);
    R::Register<AndroidChannelCBApi>("onVideoAdLoaded", &AndroidChannelCBApi::onVideoAdLoaded);
    R::Register<AndroidChannelCBApi>("onVideoAdFaiToLoaded", &AndroidChannelCBApi::onVideoAdFaiToLoaded);
    R::Register<AndroidChannelCBApi>("onVideoAdOpen", &AndroidChannelCBApi::onVideoAdOpen);
    R::Register<AndroidChannelCBApi>("onVideoAdClick", &AndroidChannelCBApi::onVideoAdClick);
    R::Register<AndroidChannelCBApi>("onVideoAdRewarded", &AndroidChannelCBApi::onVideoAdRewarded);
    R::Register<AndroidChannelCBApi>("onVideoAdClosed", &AndroidChannelCBApi::onVideoAdClosed);
    R::Register<AndroidChannelCBApi>("onAdEvent", &AndroidChannelCBApi::onAdEvent);
    R::Register<AndroidChannelCBApi>("onHandlePurchase", &AndroidChannelCBApi::onHandlePurchase);
}

void AndroidChannelCBApi::Awake() {
    // Set before the platform test, so the name is filled in on other platforms too, while both
    // Java objects stay null there.
    className = native::AndroidPlayer::ClassName;
    if (engine::Application::platform() != engine::RuntimePlatform::Android)
        return;
    androidClass = native::JavaClass(className);
    // The activity is read once and kept; later calls use this object without looking at the
    // static field again.
    androidObject = androidClass.Get<native::JavaObject>(native::AndroidPlayer::CurrentActivityField);
}

// Reads the static ApiPrefix on each call, so a new prefix applies from the next call on, for all
// components at once.
std::string AndroidChannelCBApi::MethodName(const std::string& apiFunc) {
    return runtime::Format("{0}_{1}", ApiPrefix, apiFunc);
}

const native::JavaObject& AndroidChannelCBApi::Activity() const {
    return androidObject;
}

void AndroidChannelCBApi::CallVoidApi(const std::string& apiFunc, const native::JavaArgs& args) {
    Activity().Call(MethodName(apiFunc), args);
}

// The result tells whether the text was readable, and the meaning goes into value, which is left
// untouched on failure. " True " is trimmed and lowered to "true", giving value true and result
// true; "1" or "yes" gives result false.
bool AndroidChannelCBApi::TryParseBool(const std::string& text, bool& value) {
    // Taking unsigned char matters: std::isspace is undefined for negative values, which the bytes
    // of non-ASCII text can be where char is signed.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    // In an empty or all-blank text, first stands at the end and last at the beginning. The
    // comparison then yields an empty word instead of building a string from a reversed range.
    std::string word = first < last ? std::string(first, last) : std::string();
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    if (word == "true" || word == "false") {
        value = word == "true";
        return true;
    }
    return false;
}

void AndroidChannelCBApi::onAccountKitMobile(const std::string& mobile) {
    LogPrivate("onAccountKitMobile mobile", mobile);
    Post(ChannelRawMsg::OnAccountKitMobile, mobile);
}

void AndroidChannelCBApi::onLoginBindToken(const std::string& json) {
    LogPrivate("onLoginBindToken sign-in result", json);
    Post(ChannelRawMsg::OnLoginBindToken, json);
}

void AndroidChannelCBApi::onAndroidLifecycleListener(const std::string&) {}

void AndroidChannelCBApi::shareSuccess(const std::string& isSuccess) {
    bool success = false;
    if (!TryParseBool(isSuccess, success)) {
        LogUtil::LogError("[Channel]shareSuccess: not a boolean, nothing is posted: " + isSuccess);
        return;
    }
    LogPlain("shareSuccess", isSuccess);
    // Posts the parsed bool, not the text, so "TRUE" and "true" look the same to listeners.
    Post(ChannelRawMsg::ShareSuccess, success);
}

void AndroidChannelCBApi::networkStatusChanged(const std::string& isConnected) {
    bool connected = false;
    if (!TryParseBool(isConnected, connected)) {
        LogUtil::LogError("[Channel]networkStatusChanged: not a boolean, nothing is posted: " + isConnected);
        return;
    }
    // The suffix says connected or disconnected, according to the parsed value.
    LogPlain("networkStatusChanged", isConnected + (connected ? " 已连接" : " 已断开"));
    // The channel is needed for the query below, so its absence ends the entry before the pointer
    // is used.
    if (!Channel::Current) {
        LogUtil::LogError("[Channel]networkStatusChanged: no channel is installed, nothing is posted");
        return;
    }
    // The message text picks the id, but the payload is a fresh answer from Java. The two can
    // differ: "true" while the query says false posts NetworkStatusChanged_True with false.
    const bool available = Channel::Current->isNetworkAvailable();
    Post(connected ? ChannelRawMsg::NetworkStatusChanged_True : ChannelRawMsg::NetworkStatusChanged_False, available);
}

// Logs the length and posts nothing, so listeners are not told that a token has arrived.
void AndroidChannelCBApi::onFirebaseToken(const std::string& token) {
    LogPrivate("onFirebaseToken push token", token);
}

void AndroidChannelCBApi::updatePersonInfo(const std::string& json) {
    LogPrivate("updatePersonInfo person info", json);
}

void AndroidChannelCBApi::updateAppLists(const std::string& json) {
    LogPlain("updateAppLists", json);
}

void AndroidChannelCBApi::sendAdwords() {
    LogUtil::Log("[Channel]sendAdwords");
    // The message carries no text, so the payload is an empty std::any; a listener that casts it
    // to a string by value gets std::bad_any_cast.
    Post(ChannelRawMsg::SendAdwords, std::any());
}

void AndroidChannelCBApi::onInterstitialAdClose(const std::string& name) {
    LogPlain("onInterstitialAdClose", name);
    Post(ChannelRawMsg::OnInterstitialAdClose, name);
}

void AndroidChannelCBApi::onVideoAdLoadStart(const std::string& name) {
    LogPlain("onVideoAdLoadStart", name);
    Post(ChannelRawMsg::OnVideoAdLoadStart, name);
}

void AndroidChannelCBApi::onVideoAdLoaded(const std::string& name) {
    LogPlain("onVideoAdLoaded", name);
    Post(ChannelRawMsg::OnVideoAdLoaded, name);
}

void AndroidChannelCBApi::onVideoAdFaiToLoaded(const std::string& name) {
    LogPlain("onVideoAdFaiToLoaded", name);
    Post(ChannelRawMsg::OnVideoAdFaiToLoaded, name);
}

void AndroidChannelCBApi::onVideoAdOpen(const std::string& name) {
    LogPlain("onVideoAdOpen", name);
    Post(ChannelRawMsg::OnVideoAdOpen, name);
}

void AndroidChannelCBApi::onVideoAdClick(const std::string& name) {
    LogPlain("onVideoAdClick", name);
    Post(ChannelRawMsg::OnVideoAdClick, name);
}

// Rewarded and closed are posted separately, as they arrive, and nothing here pairs them. A closed
// message alone says nothing about a reward.
void AndroidChannelCBApi::onVideoAdRewarded(const std::string& name) {
    LogPlain("onVideoAdRewarded", name);
    Post(ChannelRawMsg::OnVideoAdRewarded, name);
}

void AndroidChannelCBApi::onVideoAdClosed(const std::string& name) {
    LogPlain("onVideoAdClosed", name);
    Post(ChannelRawMsg::OnVideoAdClosed, name);
}

// Posts the json without writing any log line, unlike the other ad entries.
void AndroidChannelCBApi::onAdEvent(const std::string& json) {
    Post(ChannelRawMsg::OnAdEvent, json);
}

void AndroidChannelCBApi::onHandlePurchase(const std::string& json) {
    LogPrivate("onHandlePurchase purchase", json);
    Post(ChannelRawMsg::OnHandlePurchase, json);
}
