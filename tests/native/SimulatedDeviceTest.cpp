// The simulated device as the bridge sees it: the activity of the engine's player class, methods by name and
// signature, settable answers and failures, and a record of the latest calls.
#include <gtest/gtest.h>

#include <string>

#include "platform/native/AndroidPlayer.h"
#include "platform/native/JavaClasses.h"
#include "platform/native/JavaObject.h"
#include "platform/native/SimulatedDevice.h"

namespace {

using native::JavaArgs;
using native::JavaObject;

class SimulatedDeviceTest : public ::testing::Test {
protected:
    SimulatedDeviceTest() {
        device = native::SimulatedDevice::Connect({.apiPrefix = "glimwick", .language = "de_DE", .debug = false});
        // The activity is fetched through the player class's static field, so calls on it travel
        // the whole road to the device instead of going to it directly.
        activity = native::JavaClass(native::AndroidPlayer::ClassName)
                       .GetStatic<JavaObject>(native::AndroidPlayer::CurrentActivityField);
    }
    // The connection is shared by the whole process, so it is cut after each test and does not
    // reach the next one.
    ~SimulatedDeviceTest() override { native::SimulatedDevice::Disconnect(); }

    std::shared_ptr<native::SimulatedDevice> device;
    JavaObject activity;
};

TEST_F(SimulatedDeviceTest, TheActivityOfThePlayerClassIsTheConnectedDevice) {
    // The handle wraps the very object that Connect returned, so a test may act through activity
    // and check the outcome on device.
    EXPECT_EQ(activity.Peer(), device);
    EXPECT_EQ(native::SimulatedDevice::Current(), device);
    // The destructor disconnects once more after this, so a second Disconnect has to be harmless.
    // The fixture's shared pointer keeps the device object itself alive.
    native::SimulatedDevice::Disconnect();
    EXPECT_THROW(native::JavaClass(native::AndroidPlayer::ClassName), native::JavaException);
    EXPECT_EQ(native::SimulatedDevice::Current(), nullptr);
}

TEST_F(SimulatedDeviceTest, AnswersComeFromTheOptionsUntilATestSetsThem) {
    EXPECT_EQ(activity.Call<std::string>("glimwick_lang"), "de_DE");
    EXPECT_FALSE(activity.Call<bool>("glimwick_debug"));
    // Not among the options given to Connect, so this is the device's own default.
    EXPECT_EQ(activity.Call<int32_t>("glimwick_ver_code"), 1);
    // An answer set by a test takes the place of the option, here false, from the next call on.
    device->SetAnswer("glimwick_debug", true);
    EXPECT_TRUE(activity.Call<bool>("glimwick_debug"));
}

TEST_F(SimulatedDeviceTest, AMethodIsFoundByNameParametersAndResult) {
    struct BadCall {
        const char* why;
        std::string method;
        JavaArgs args;
        native::JavaKind result;
    };
    // Each row gets one part of the look-up wrong and is refused for it. Number kinds are not
    // widened: glimwick_vibrate wants a 64-bit integer first, so an int32_t of 40 fails here while
    // an int64_t of 40 passes below.
    const std::vector<BadCall> bad = {
        {"unknown name", "glimwick_nothing", {}, native::JavaKind::Void},
        {"no prefix", "lang", {}, native::JavaKind::String},
        {"result kind", "glimwick_lang", {}, native::JavaKind::Int},
        {"missing argument", "glimwick_toast", {}, native::JavaKind::Void},
        {"argument kind", "glimwick_vibrate", {int32_t{40}, int32_t{1}}, native::JavaKind::Void},
    };
    for (const BadCall& c : bad) {
        SCOPED_TRACE(c.why);
        EXPECT_THROW(device->Invoke(c.method, c.args, c.result), native::JavaException);
    }
    // A call that matches no method is refused before it is recorded, so the record holds only the
    // two good calls that follow.
    EXPECT_TRUE(device->Calls().empty());
    EXPECT_NO_THROW(activity.Call("glimwick_vibrate", {int64_t{40}, int32_t{1}}));
    EXPECT_NO_THROW(activity.Call("glimwick_onFBEvent", {std::string("k"), 1.0, std::string("{}")}));
    EXPECT_EQ(device->Calls().size(), 2u);
}

TEST_F(SimulatedDeviceTest, EveryCallIsRecordedWithItsArguments) {
    activity.Call("glimwick_copy", {std::string("CODE"), std::string("hint")});
    activity.Call<bool>("glimwick_checkAppInstalled", {std::string("com.other")});
    activity.Call("glimwick_copy", {std::string("CODE2"), std::string("")});
    const auto calls = device->Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].method, "glimwick_checkAppInstalled");
    // CallsTo picks the calls of one method and keeps their order, leaving out the call that came
    // between them.
    EXPECT_EQ(device->CallsTo("glimwick_copy"), (std::vector<JavaArgs>{{std::string("CODE"), std::string("hint")},
                                                                       {std::string("CODE2"), std::string("")}}));
}

// The desktop program runs on the simulated device for hours: only the latest calls and callbacks are kept.
TEST_F(SimulatedDeviceTest, TenThousandCallsAndCallbacksKeepOnlyTheLatest) {
    // Records 9000 to 9999 remain, which ties kKeptRecords to 1000. Calls and callbacks are
    // counted apart: one shared limit would leave only 500 of each.
    for (int i = 0; i < 10'000; ++i) {
        activity.Call("glimwick_copy", {std::to_string(i), std::string("")});
        device->SendCallback("onCopied", std::to_string(i));
    }
    const auto calls = device->Calls();
    ASSERT_EQ(calls.size(), native::SimulatedDevice::kKeptRecords);
    EXPECT_EQ(calls.front().args, (JavaArgs{std::string("9000"), std::string("")}));
    EXPECT_EQ(calls.back().args, (JavaArgs{std::string("9999"), std::string("")}));
    const auto callbacks = device->SentCallbacks();
    ASSERT_EQ(callbacks.size(), native::SimulatedDevice::kKeptRecords);
    EXPECT_EQ(callbacks.front().value, "9000");
    EXPECT_EQ(callbacks.back().value, "9999");
}

TEST_F(SimulatedDeviceTest, AnswersAndFailuresMustFitTheDevicesMethods) {
    // An answer must have the kind its method returns: the language is a string, so an integer is
    // refused, and a method without a result takes no answer. Mistakes in setting up the device
    // raise ArgumentException, whereas a failed call raises JavaException.
    EXPECT_THROW(device->SetAnswer("glimwick_lang", int32_t{1}), runtime::ArgumentException);
    EXPECT_THROW(device->SetAnswer("glimwick_toast", std::string("x")), runtime::ArgumentException);
    EXPECT_THROW(device->SetFailure("glimwick_nothing", "x"), runtime::ArgumentException);

    device->SetFailure("glimwick_showBannerAdView", "java.lang.IllegalStateException: no banner");
    EXPECT_THROW(activity.Call("glimwick_showBannerAdView"), native::JavaException);
    // The call that failed is recorded too, unlike a call that matches no method.
    EXPECT_EQ(device->CallCount("glimwick_showBannerAdView"), 1u);
    device->SetFailure("glimwick_showBannerAdView", "");
    EXPECT_NO_THROW(activity.Call("glimwick_showBannerAdView"));
}

TEST(JavaObjectTest, NullHandlesAndMissingFields) {
    JavaObject none;
    // A null handle fails with NullReferenceException before any method is looked up.
    EXPECT_THROW(none.Call("anything"), runtime::NullReferenceException);
    // A class made by hand, with two static fields and no methods; one field exists but holds a
    // Java null, which reads as a null handle and not as a missing field.
    native::JavaClasses::Register(
        "x.Holder", std::make_shared<native::JavaStaticClass>(
                        "x.Holder", std::map<std::string, native::JavaValue>{{"Instance", native::JavaValue()},
                                                                             {"count", int32_t{3}}}));
    native::JavaClass holder("x.Holder");
    EXPECT_TRUE(holder.GetStatic<JavaObject>("Instance").IsNull());
    EXPECT_EQ(holder.GetStatic<int32_t>("count"), 3);
    // The field holds an integer and is not turned into text; a wrong kind fails the same way as a
    // missing name.
    EXPECT_THROW(holder.GetStatic<std::string>("count"), native::JavaException);
    EXPECT_THROW(holder.GetStatic<int32_t>("missing"), native::JavaException);
    EXPECT_THROW(holder.CallStatic("init"), native::JavaException);
    // The class registry outlives the test, so the name is taken out again.
    native::JavaClasses::Unregister("x.Holder");
}

}  // namespace
