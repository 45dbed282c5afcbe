/*
 * Answers bridge calls from tables keyed by full method name. The constructor fills the signatures
 * and default answers, then the default reactions; Connect publishes the device to the bridge and
 * to Current(). Invoke checks a call against the signatures, records it, then applies a failure or
 * picks up the answer and the reaction. Reactions run without the lock and usually go through
 * SendCallback, which records the callback and posts it to the engine object. The device's lock_
 * guards the tables and records once it is built, while a separate lock guards the current device.
 */
#include "platform/native/SimulatedDevice.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/native/AndroidPlayer.h"
#include "platform/native/JavaClasses.h"
#include "platform/native/JavaLocale.h"
#include "platform/native/SendMessage.h"

namespace native {

namespace {

// Short forms for the rows of DeclareMethods. Object has none, because no declared method takes or
// returns an object.
constexpr JavaKind V = JavaKind::Void;
constexpr JavaKind B = JavaKind::Bool;
constexpr JavaKind I = JavaKind::Int;
constexpr JavaKind L = JavaKind::Long;
constexpr JavaKind D = JavaKind::Double;
constexpr JavaKind S = JavaKind::String;

// A local static is built on first use, so the lock is ready even for a caller that runs during
// static initialization.
std::mutex& CurrentLock() {
    static std::mutex lock;
    return lock;
}

// Returns a reference to the shared slot itself, so callers hold CurrentLock() for as long as they
// use it.
std::shared_ptr<SimulatedDevice>& CurrentDevice() {
    static std::shared_ptr<SimulatedDevice> device;
    return device;
}

// Appends a record, dropping the oldest once kKeptRecords are held.
template <typename Record>
void Keep(std::deque<Record>& records, Record record) {
    // Dropping before adding keeps the size at the limit: with 1000 records held, the next one
    // pushes out the oldest and 1000 remain. The caller holds the device's lock_.
    if (records.size() == SimulatedDevice::kKeptRecords)
        records.pop_front();
    records.push_back(std::move(record));
}

// A missing argument and one that is not a text both give an empty text, so a reaction can read
// its argument without checking first.
std::string TextArg(const JavaArgs& args, size_t index) {
    if (index < args.size()) {
        if (const auto* text = std::get_if<std::string>(&args[index]))
            return *text;
    }
    return "";
}

// The sign-in result the device's account services report, in the record form the native layer sends.
std::string SignInResult(const std::string& type) {
    // A list of pairs that each begin with a text becomes a JSON object. Only isSuccess is a JSON
    // boolean; the other values are texts, even "0". For "google" the id is "sim-google-0001" and
    // the token "simulated-google-token".
    const nlohmann::json result = {{"isSuccess", true},
                                   {"type", type},
                                   {"id", "sim-" + type + "-0001"},
                                   {"nick", "Simulated Player"},
                                   {"icon", ""},
                                   {"sex", "0"},
                                   {"mobile", "15550000001"},
                                   {"email", "player@simulated.invalid"},
                                   {"firebase_token", "simulated-" + type + "-token"}};
    return result.dump();
}

}  // namespace

// The methods come first because SetReaction throws for a name that is not yet declared.
SimulatedDevice::SimulatedDevice(DeviceOptions options) : options_(std::move(options)) {
    DeclareMethods();
    DeclareReactions();
}

std::shared_ptr<SimulatedDevice> SimulatedDevice::Connect(DeviceOptions options) {
    auto device = std::make_shared<SimulatedDevice>(std::move(options));
    // The class object holds a shared reference to the device in its activity field, so the device
    // lives on in the registry even if the caller drops the returned pointer.
    JavaClasses::Register(AndroidPlayer::ClassName,
                          std::make_shared<JavaStaticClass>(
                              AndroidPlayer::ClassName, std::map<std::string, JavaValue>{
                                                            {AndroidPlayer::CurrentActivityField, JavaRef(device)}}));
    // The locale class receives the language once, here.
    JavaClasses::Register(JavaLocale::ClassName_, std::make_shared<JavaLocaleClass>(device->Options().language));
    std::lock_guard<std::mutex> guard(CurrentLock());
    CurrentDevice() = device;
    return device;
}

std::shared_ptr<SimulatedDevice> SimulatedDevice::Current() {
    // The pointer is copied under the lock, so the caller's device stays alive even if Disconnect
    // runs right afterwards.
    std::lock_guard<std::mutex> guard(CurrentLock());
    return CurrentDevice();
}

void SimulatedDevice::Disconnect() {
    JavaClasses::Unregister(AndroidPlayer::ClassName);
    JavaClasses::Unregister(JavaLocale::ClassName_);
    std::lock_guard<std::mutex> guard(CurrentLock());
    // Drops only this reference. Code that still holds the device can go on using it.
    CurrentDevice().reset();
}

std::string SimulatedDevice::MethodName(const std::string& operation) const {
    return options_.apiPrefix + "_" + operation;
}

// Runs only during construction, so it fills the tables without taking lock_.
void SimulatedDevice::Declare(const std::string& operation, JavaKind result, std::vector<JavaKind> params,
                              JavaValue answer) {
    const std::string method = MethodName(operation);
    // The multimap keeps each overload as its own entry under the same name.
    methods_.emplace(method, Method{result, std::move(params)});
    // Answers are kept by name alone, so overloads with a result would share one, the last
    // declared. Void methods get no entry, and Invoke then returns monostate.
    if (result != JavaKind::Void)
        answers_[method] = std::move(answer);
}

void SimulatedDevice::DeclareMethods() {
    const DeviceOptions& o = options_;
    // Device facts.
    Declare("lang", S, {}, o.language);
    Declare("dev_fac", S, {}, o.manufacturer);
    Declare("sdk_int", I, {}, o.sdkInt);
    Declare("dev_model", S, {}, o.model);
    Declare("isRoot", B, {}, false);
    Declare("isProxy", B, {}, false);
    Declare("isVPN", B, {}, false);
    Declare("pg", S, {}, o.packageName);
    Declare("ver_code", I, {}, o.versionCode);
    Declare("ver", S, {}, o.versionName);
    Declare("os_ver", S, {}, o.osVersion);
    // This row and others with a literal do not follow DeviceOptions; SetAnswer changes them after
    // construction.
    Declare("channel", S, {}, std::string("GooglePlay"));
    Declare("imsi", S, {}, std::string());
    // Both identifiers answer with the same deviceId.
    Declare("aid", S, {}, o.deviceId);
    Declare("umid", S, {}, o.deviceId);
    Declare("idfa", S, {}, std::string());
    Declare("hash", S, {}, std::string("0f3a9c5e7b1d2468"));
    Declare("debug", B, {}, o.debug);
    Declare("network", S, {}, std::string("wifi"));
    Declare("isNetworkAvailable", B, {}, true);
    // Independent of the language option: a device set to "pt_BR" still answers US here.
    Declare("getCountry", S, {}, std::string("US"));
    Declare("getFirebaseToken", S, {}, std::string("simulated-push-token"));
    Declare("firebaseIsLogin", B, {}, false);
    Declare("getAdWords", S, {}, std::string());
    Declare("clearAdWords", V, {});
    Declare("firebaseSignOut", V, {});
    // Accounts and hand-offs.
    Declare("accountKitTokenCheck", V, {S});
    Declare("facebookLogin", V, {});
    Declare("googleLogin", V, {});
    Declare("sendUID", V, {S});
    Declare("directorInitSuccess", V, {});
    Declare("hideSplashPage", V, {});
    Declare("feedback", V, {S});
    Declare("feedbackEmail", V, {S, S});
    Declare("copy", V, {S, S});
    Declare("share", V, {S});
    Declare("toast", V, {S});
    Declare("openAppInGooglePlay", V, {});
    Declare("updateApp", V, {S});
    // Ads and offer walls.
    Declare("setAdConfig", V, {S});
    Declare("setAdLimitConfig", V, {S});
    Declare("setIntstitlAdInterval", V, {I});
    Declare("preLoadInterstitialAd", V, {S});
    // True from the start and for any placement, with no preload call needed beforehand.
    Declare("isPreLoadIntersititialAd", B, {S}, true);
    Declare("showInterstitialAd", V, {S});
    Declare("preLoadVideoAd", V, {S});
    Declare("isPreLoadVideoAdSuccess", B, {S}, true);
    Declare("showVideoAd", V, {S});
    Declare("showBannerAdView", V, {});
    Declare("hideBannerAdView", V, {});
    Declare("showCenterBannerAd", V, {});
    Declare("hideCenterBannerAd", V, {});
    Declare("openFyber", V, {});
    Declare("openIronsource", V, {});
    Declare("openTayjor", V, {});
    // Store, links and other applications.
    Declare("clickSubscribeBtn", V, {S});
    Declare("queryPurchaseHistory", V, {});
    Declare("openAppInGooglePlayByPg", V, {S});
    Declare("openWebPage", V, {S});
    // One answer serves every package name, since answers do not depend on arguments.
    Declare("checkAppInstalled", B, {S}, false);
    Declare("openApp", V, {S});
    Declare("clickInAppBtn", V, {S});
    // Analytics.
    Declare("onEvent", V, {S});
    Declare("onEventParam", V, {S, S});
    Declare("onEventValue", V, {S, I});
    // Four overloads share this name and are told apart by their parameter kinds. A failure or
    // reaction set for the name applies to all four.
    Declare("onFBEvent", V, {S});
    Declare("onFBEvent", V, {S, D});
    Declare("onFBEvent", V, {S, S});
    Declare("onFBEvent", V, {S, D, S});
    Declare("onProfileSignIn", V, {S});
    Declare("setPlayerLevel", V, {I});
    Declare("startLevel", V, {S});
    Declare("finishLevel", V, {S});
    Declare("failLevel", V, {S});
    Declare("onAppsFlyerEvent", V, {S, S});
    // Vibration.
    Declare("vibrate", V, {L, I});
    Declare("virateCancel", V, {});
}

void SimulatedDevice::DeclareReactions() {
    SetReaction(MethodName("share"),
                [](SimulatedDevice& d, const JavaArgs&) { d.SendCallback("shareSuccess", "true"); });
    SetReaction(MethodName("showInterstitialAd"), [](SimulatedDevice& d, const JavaArgs& args) {
        d.SendCallback("onInterstitialAdClose", TextArg(args, 0));
    });
    // The order matters to a receiver that expects the reward before the close. For "INDEX_REWARD"
    // three messages are posted, each carrying that text.
    SetReaction(MethodName("showVideoAd"), [](SimulatedDevice& d, const JavaArgs& args) {
        const std::string placement = TextArg(args, 0);
        d.SendCallback("onVideoAdOpen", placement);
        d.SendCallback("onVideoAdRewarded", placement);
        d.SendCallback("onVideoAdClosed", placement);
    });
    // Echoes the argument back as the confirmed number, without checking it.
    SetReaction(MethodName("accountKitTokenCheck"), [](SimulatedDevice& d, const JavaArgs& args) {
        d.SendCallback("onAccountKitMobile", TextArg(args, 0));
    });
    SetReaction(MethodName("facebookLogin"), [](SimulatedDevice& d, const JavaArgs&) {
        d.SendCallback("onLoginBindToken", SignInResult("facebook"));
    });
    SetReaction(MethodName("googleLogin"), [](SimulatedDevice& d, const JavaArgs&) {
        d.SendCallback("onLoginBindToken", SignInResult("google"));
    });
}

// Takes no lock, because its callers already hold lock_ and a std::mutex cannot be locked twice by
// one thread.
bool SimulatedDevice::HasMethod(const std::string& method) const {
    return methods_.count(method) != 0;
}

void SimulatedDevice::SetAnswer(const std::string& method, const JavaValue& value) {
    std::lock_guard<std::mutex> guard(lock_);
    // Any overload with the same result kind is enough. For a method returning int, an int32_t 31
    // fits, while the text "31" or an int64_t throws. Monostate never fits, as void results are
    // ruled out.
    auto range = methods_.equal_range(method);
    const bool fits = std::any_of(range.first, range.second, [&](const auto& entry) {
        return entry.second.result != JavaKind::Void && entry.second.result == KindOf(value);
    });
    if (!fits) {
        throw runtime::ArgumentException("The simulated device has no method " + method + " returning " +
                                         KindName(KindOf(value)));
    }
    answers_[method] = value;
}

void SimulatedDevice::SetFailure(const std::string& method, const std::string& message) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!HasMethod(method))
        throw runtime::ArgumentException("The simulated device has no method " + method);
    // A failure stays in force for every later call of the method until an empty message removes
    // it.
    if (message.empty())
        failures_.erase(method);
    else
        failures_[method] = message;
}

void SimulatedDevice::SetReaction(const std::string& method, Reaction reaction) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!HasMethod(method))
        throw runtime::ArgumentException("The simulated device has no method " + method);
    // An empty std::function tests false. Storing it would do no harm in Invoke, but erasing keeps
    // the table to real reactions.
    if (reaction)
        reactions_[method] = std::move(reaction);
    else
        reactions_.erase(method);
}

void SimulatedDevice::ClearReactions() {
    std::lock_guard<std::mutex> guard(lock_);
    reactions_.clear();
}

std::vector<SimulatedDevice::Call> SimulatedDevice::Calls() const {
    std::lock_guard<std::mutex> guard(lock_);
    // Returns a copy, oldest first, so the caller can walk it while other threads go on calling.
    return {calls_.begin(), calls_.end()};
}

std::vector<JavaArgs> SimulatedDevice::CallsTo(const std::string& method) const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<JavaArgs> out;
    for (const Call& call : calls_) {
        // Compares the full name, prefix included, so "toast" alone finds nothing when the prefix
        // is "glimwick".
        if (call.method == method)
            out.push_back(call.args);
    }
    return out;
}

size_t SimulatedDevice::CallCount(const std::string& method) const {
    // CallsTo takes the lock, so none is taken here. The count covers kept records only and cannot
    // exceed kKeptRecords.
    return CallsTo(method).size();
}

void SimulatedDevice::ClearCalls() {
    std::lock_guard<std::mutex> guard(lock_);
    calls_.clear();
    // Sent callbacks go too, while answers, failures and reactions stay as set.
    callbacks_.clear();
}

void SimulatedDevice::SendCallback(const std::string& method, const std::string& value) {
    {
        // The lock covers the record only and is released before the message is posted. The
        // callback is recorded even when no engine runs and the message is dropped.
        std::lock_guard<std::mutex> guard(lock_);
        Keep(callbacks_, Callback{method, value});
    }
    SendMessage(options_.callbackObject, method, value);
}

std::vector<SimulatedDevice::Callback> SimulatedDevice::SentCallbacks() const {
    std::lock_guard<std::mutex> guard(lock_);
    return {callbacks_.begin(), callbacks_.end()};
}

JavaValue SimulatedDevice::Invoke(const std::string& method, const JavaArgs& args, JavaKind result) {
    JavaValue answer;
    Reaction reaction;
    {
        std::lock_guard<std::mutex> guard(lock_);
        auto range = methods_.equal_range(method);
        // Kinds must match exactly, with no widening: an int passed where a double is declared
        // finds no method. The size test comes first because std::equal would otherwise read past
        // the end of shorter arguments.
        const bool found = std::any_of(range.first, range.second, [&](const auto& entry) {
            const Method& m = entry.second;
            return m.result == result && m.params.size() == args.size() &&
                   std::equal(m.params.begin(), m.params.end(), args.begin(),
                              [](JavaKind kind, const JavaValue& arg) { return kind == KindOf(arg); });
        });
        if (!found) {
            throw JavaException("java.lang.NoSuchMethodError: no method " + std::string(KindName(result)) + " " +
                                method + Signature(args) + " in class " + options_.activityClass);
        }
        // Recorded after the signature check and before the failure check, so a failing call shows
        // up in Calls() but one with an unknown signature does not.
        Keep(calls_, Call{method, args});
        if (auto failure = failures_.find(method); failure != failures_.end())
            throw JavaException(failure->second);
        if (auto it = answers_.find(method); it != answers_.end())
            answer = it->second;
        // The reaction is copied, so it may replace or remove itself while it runs.
        if (auto it = reactions_.find(method); it != reactions_.end())
            reaction = it->second;
    }
    // Runs after the lock is released, since SendCallback and the setters take it again. The
    // answer was already copied, so a reaction that calls SetAnswer changes the next call and not
    // this one.
    if (reaction)
        reaction(*this, args);
    return answer;
}

JavaValue SimulatedDevice::GetField(const std::string& field) const {
    // The device has no fields at all; the current activity is a field of the player's class
    // object.
    throw JavaException("java.lang.NoSuchFieldError: no field " + field + " in class " + options_.activityClass);
}

}  // namespace native
