#pragma once
// A stand-in for the Android side on a machine that has none: the activity the application runs in, with every
// method the application's native layer offers, each named after the product word ("<prefix>_lang"). It
// answers the way a device does (the device facts come from DeviceOptions), records its latest calls with their
// arguments (kKeptRecords of them, so that the desktop program's long runs do not grow), and sends callbacks back
// as messages to a named engine object.
//
//   auto device = native::SimulatedDevice::Connect({.apiPrefix = "glimwick", .language = "pt-BR",
//                                                   .callbackObject = "[Channel]"});
//   device->SetAnswer("glimwick_debug", false);
//   ... the program calls glimwick_toast ...
//   device->CallsTo("glimwick_toast");           // the arguments of every call
//   device->SendCallback("onVideoAdRewarded", "INDEX_REWARD");
//
// Connect makes the device the current activity of the engine's player class (AndroidPlayer); the bridge finds
// it there. It also offers java.util.Locale, whose default locale is the device's language (none when empty). Some
// methods answer with callbacks, as the device would: a share reports success, an interstitial closes, a rewarded video
// opens, rewards and closes, a mobile-number check confirms the number and a sign-in succeeds. Tests replace or clear
// these reactions. Any thread.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/native/JavaPeer.h"

namespace native {

struct DeviceOptions {
    std::string apiPrefix = {};  // the product word that begins every activity method name
    std::string language = "en_US";
    std::string packageName = {};  // the application's package id
    std::string versionName = "1.0.0";
    int32_t versionCode = 1;
    std::string deviceId = "5f1c0e7a9b2d4c38";
    std::string manufacturer = "Simulated";
    std::string model = "Simulated Device";
    int32_t sdkInt = 30;
    std::string osVersion = "11";
    bool debug = true;                // a debug build of the Android side
    std::string callbackObject = {};  // the engine object that receives the callbacks
    std::string activityClass = "app.MainActivity";
};

class SimulatedDevice : public JavaPeer {
public:
    struct Call {
        std::string method;
        JavaArgs args;
    };
    struct Callback {
        std::string method;
        std::string value;
    };
    using Reaction = std::function<void(SimulatedDevice& device, const JavaArgs& args)>;
    // The calls and the callbacks each kept, the latest ones.
    static constexpr size_t kKeptRecords = 1000;

    explicit SimulatedDevice(DeviceOptions options);

    // Makes a device the current activity, replacing any earlier one.
    static std::shared_ptr<SimulatedDevice> Connect(DeviceOptions options);
    // The connected device, or null.
    static std::shared_ptr<SimulatedDevice> Current();
    // The player class and its activity leave the Android side.
    static void Disconnect();

    const DeviceOptions& Options() const { return options_; }
    // The full method name of an operation: "<prefix>_<operation>".
    std::string MethodName(const std::string& operation) const;

    // The answer of a method with a result from now on. Throws runtime::ArgumentException for a method the
    // device does not have or a value of another kind than the method returns.
    void SetAnswer(const std::string& method, const JavaValue& value);
    // The method's next calls fail with a JavaException of that text (after being recorded); empty: they work.
    void SetFailure(const std::string& method, const std::string& message);
    // What the device does after answering a method; an empty reaction removes it.
    void SetReaction(const std::string& method, Reaction reaction);
    void ClearReactions();

    std::vector<Call> Calls() const;
    std::vector<JavaArgs> CallsTo(const std::string& method) const;
    size_t CallCount(const std::string& method) const;
    void ClearCalls();

    // Sends a callback message with its text to the callback object (native::SendMessage) and records it.
    void SendCallback(const std::string& method, const std::string& value = "");
    std::vector<Callback> SentCallbacks() const;

    std::string ClassName() const override { return options_.activityClass; }
    JavaValue Invoke(const std::string& method, const JavaArgs& args, JavaKind result) override;
    JavaValue GetField(const std::string& field) const override;

private:
    struct Method {
        JavaKind result;
        std::vector<JavaKind> params;
    };

    void DeclareMethods();
    void Declare(const std::string& operation, JavaKind result, std::vector<JavaKind> params,
                 JavaValue answer = JavaValue());
    void DeclareReactions();
    bool HasMethod(const std::string& method) const;

    DeviceOptions options_;
    mutable std::mutex lock_;
    std::multimap<std::string, Method> methods_;
    std::map<std::string, JavaValue> answers_;
    std::map<std::string, std::string> failures_;
    std::map<std::string, Reaction> reactions_;
    std::deque<Call> calls_;
    std::deque<Callback> callbacks_;
};

}  // namespace native
