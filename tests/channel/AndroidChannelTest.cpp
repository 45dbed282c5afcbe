// The Android channel calls the activity's "glimwick_" methods with the operation's arguments in order.
#include <functional>

#include "channel/DraventChannel.h"
#include "platform/native/JavaClasses.h"
#include "platform/native/JavaValue.h"
#include "tests/channel/ChannelFixture.h"

namespace channel_test {
namespace {

using native::JavaArgs;
using native::JavaValue;

class AndroidChannelTest : public ChannelTest {
protected:
    AndroidChannelTest() {
        Channel::Init(std::make_shared<DraventChannel>());
        channel = Channel::Current.get();
        device->ClearCalls();
        device->ClearReactions();
    }
    BaseChannel* channel = nullptr;
};

struct OperationCase {
    const char* name;
    std::function<void(BaseChannel&)> call;
    std::string method;
    JavaArgs args;
};

TEST_F(AndroidChannelTest, EveryOperationCallsItsActivityMethodWithItsArguments) {
    const std::string s = "text";
    const std::vector<OperationCase> cases = {
        {"lang", [](BaseChannel& c) { c.lang(); }, "glimwick_lang", {}},
        {"ver", [](BaseChannel& c) { c.ver(); }, "glimwick_ver", {}},
        {"sdk_int", [](BaseChannel& c) { c.sdk_int(); }, "glimwick_sdk_int", {}},
        {"umid", [](BaseChannel& c) { c.umid(); }, "glimwick_umid", {}},
        {"getCountry", [](BaseChannel& c) { c.getCountry(); }, "glimwick_getCountry", {}},
        {"accountKitTokenCheck",
         [](BaseChannel& c) { c.accountKitTokenCheck("15550001111"); },
         "glimwick_accountKitTokenCheck",
         {std::string("15550001111")}},
        {"copy",
         [](BaseChannel& c) { c.copy("CODE12", "Copied"); },
         "glimwick_copy",
         {std::string("CODE12"), std::string("Copied")}},
        {"toast", [](BaseChannel& c) { c.toast("Saved"); }, "glimwick_toast", {std::string("Saved")}},
        {"setIntstitlAdInterval",
         [](BaseChannel& c) { c.setIntstitlAdInterval(45); },
         "glimwick_setIntstitlAdInterval",
         {int32_t{45}}},
        {"showVideoAd",
         [](BaseChannel& c) { c.showVideoAd("INDEX_REWARD", 3); },
         "glimwick_showVideoAd",
         {std::string("INDEX_REWARD")}},
        {"showCenterBannerAdView",
         [](BaseChannel& c) { c.showCenterBannerAdView(); },
         "glimwick_showCenterBannerAd",
         {}},
        {"hideCenterBannerAdView",
         [](BaseChannel& c) { c.hideCenterBannerAdView(); },
         "glimwick_hideCenterBannerAd",
         {}},
        {"clickInAppBuyBtn",
         [](BaseChannel& c) { c.clickInAppBuyBtn("iap_coins_1"); },
         "glimwick_clickInAppBtn",
         {std::string("iap_coins_1")}},
        {"rate", [](BaseChannel& c) { c.rate(); }, "glimwick_openAppInGooglePlay", {}},
        {"onEventValue",
         [](BaseChannel& c) { c.onEventValue("level_pass", 7, false); },
         "glimwick_onEventValue",
         {std::string("level_pass"), int32_t{7}}},
        {"onFBEvent(key, double)",
         [](BaseChannel& c) { c.onFBEvent("purchase", 1.5); },
         "glimwick_onFBEvent",
         {std::string("purchase"), 1.5}},
        {"onFBEvent(key, sum, json)",
         [](BaseChannel& c) { c.onFBEvent("spend", 2.0, "{\"a\":1}"); },
         "glimwick_onFBEvent",
         {std::string("spend"), 2.0, std::string("{\"a\":1}")}},
        {"vibrate",
         [](BaseChannel& c) { c.vibrate(int64_t{40}, 128); },
         "glimwick_vibrate",
         {int64_t{40}, int32_t{128}}},
        {"checkAppInstalled",
         [](BaseChannel& c) { c.checkAppInstalled("com.other.app"); },
         "glimwick_checkAppInstalled",
         {std::string("com.other.app")}},
        {"isPreLoadIntersititialAd",
         [](BaseChannel& c) { c.isPreLoadIntersititialAd("INDEX_INTER"); },
         "glimwick_isPreLoadIntersititialAd",
         {std::string("INDEX_INTER")}},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        device->ClearCalls();
        c.call(*channel);
        const auto calls = device->Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].args, c.args);
    }
}

TEST_F(AndroidChannelTest, DeviceFactsAreTheDevicesAnswersEachTimeAsked) {
    device->SetAnswer("glimwick_sdk_int", int32_t{33});
    device->SetAnswer("glimwick_isNetworkAvailable", false);
    EXPECT_EQ(channel->lang(), "pt-BR");
    EXPECT_EQ(channel->sdk_int(), 33);
    EXPECT_FALSE(channel->isNetworkAvailable());
    device->SetAnswer("glimwick_lang", std::string("en_US"));
    EXPECT_EQ(channel->lang(), "en_US");
}

TEST_F(AndroidChannelTest, DevelopmentPackageNameGivesTheProductsPackage) {
    device->SetAnswer("glimwick_pg", std::string("com.quorvel.glimwick.dev"));
    EXPECT_EQ(channel->pg(), "com.quorvel.glimwick");
    device->SetAnswer("glimwick_pg", std::string("com.quorvel.glimwick.devtools"));
    EXPECT_EQ(channel->pg(), "com.quorvel.glimwick.devtools");
}

TEST_F(AndroidChannelTest, LangCodeIsComputedOnceFromTheDeviceLanguage) {
    EXPECT_EQ(channel->langCode(), "pt");
    device->SetAnswer("glimwick_lang", std::string("en_US"));
    EXPECT_EQ(channel->langCode(), "pt");
    EXPECT_EQ(device->CallCount("glimwick_lang"), 1u);
}

TEST_F(AndroidChannelTest, EmptyAdConfigurationsAreLoggedAndNotPassedOn) {
    channel->setAdConfig("");
    channel->setAdLimitConfig("");
    EXPECT_TRUE(device->Calls().empty());
    EXPECT_TRUE(Logged("[Channel]设置广告配置 配置为空"));
    EXPECT_TRUE(Logged("[Channel]设置广告限制配置 配置为空"));
    channel->setAdConfig("{\"ads\":[]}");
    EXPECT_EQ(device->CallsTo("glimwick_setAdConfig"), std::vector<JavaArgs>{{std::string("{\"ads\":[]}")}});
}

TEST_F(AndroidChannelTest, QuotedLogLinesOfQueries) {
    device->SetAnswer("glimwick_isPreLoadIntersititialAd", false);
    channel->isPreLoadIntersititialAd("INDEX_INTER");
    EXPECT_TRUE(Logged("[Channel]是否缓存插屏广告完成 placementKey:INDEX_INTER isPreLoad:False"));
    channel->getCountry();
    EXPECT_TRUE(Logged("[Channel]getCountry US"));
    channel->showVideoAd("INDEX_REWARD", 1);
    EXPECT_TRUE(Logged("调用了安卓广告接口"));
}

TEST_F(AndroidChannelTest, FailuresOfTheAndroidSideReachTheCaller) {
    device->SetFailure("glimwick_showBannerAdView", "java.lang.IllegalStateException: no banner");
    EXPECT_THROW(channel->showBannerAdView(), native::JavaException);
    AndroidChannelCBApi::ApiPrefix = "other";
    EXPECT_THROW(channel->toast("x"), native::JavaException);
}

TEST_F(AndroidChannelTest, PhoneNumbersStayOutOfTheLog) {
    channel->accountKitTokenCheck("15550001111");
    EXPECT_FALSE(Logged("15550001111"));
    EXPECT_TRUE(Logged("[Channel]accountKitTokenCheck mobile:(11 chars)"));
}

class OffDeviceChannelTest : public ChannelTest {
protected:
    OffDeviceChannelTest() : ChannelTest(engine::RuntimePlatform::LinuxPlayer) {}
};

TEST_F(OffDeviceChannelTest, AnAndroidChannelOffTheDeviceBindsNothingAndItsCallsFail) {
    auto channel = std::make_shared<DraventChannel>();
    engine::GameObject* go = engine::GameObject::Create("[Channel]");
    channel->Init(go);
    EXPECT_EQ(channel->channelDesc, "Dravent");
    EXPECT_TRUE(channel->androidObject.IsNull());
    EXPECT_THROW(channel->toast("x"), runtime::NullReferenceException);
    EXPECT_TRUE(device->Calls().empty());
}

// A class of the Android side that is not the engine's player: its static Instance is the object to call.
class SdkObject : public native::JavaPeer {
public:
    std::string ClassName() const override { return "com.sdk.Bridge"; }
    native::JavaValue Invoke(const std::string& method, const JavaArgs&, native::JavaKind) override {
        calls.push_back(method);
        return {};
    }
    native::JavaValue GetField(const std::string&) const override { return {}; }
    std::vector<std::string> calls;
};

TEST_F(ChannelTest, AChannelClassOtherThanThePlayerIsReachedThroughItsInstance) {
    auto sdk = std::make_shared<SdkObject>();
    native::JavaClasses::Register(
        "com.sdk.Bridge", std::make_shared<native::JavaStaticClass>(
                              "com.sdk.Bridge", std::map<std::string, JavaValue>{{"Instance", native::JavaRef(sdk)}}));
    AndroidChannel channel;
    channel.className = "com.sdk.Bridge";
    channel.Init(engine::GameObject::Create("[Channel]"));
    EXPECT_EQ(sdk->calls, std::vector<std::string>{"init"});
    EXPECT_EQ(channel.androidObject.Peer(), sdk);
    native::JavaClasses::Unregister("com.sdk.Bridge");
}

}  // namespace
}  // namespace channel_test
