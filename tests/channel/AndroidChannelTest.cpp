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

// Puts the Android channel in place as the current one over a fake device. The tests call the
// channel's operations and read the method names and arguments that the device recorded, or set
// the device's answers and read what the channel returns.
class AndroidChannelTest : public ChannelTest {
protected:
    AndroidChannelTest() {
        Channel::Init(std::make_shared<DraventChannel>());
        // A plain pointer for the tests' convenience; Channel::Current owns the object.
        channel = Channel::Current.get();
        // Initialising the channel calls the Android side too, so those calls are dropped before a
        // test starts counting.
        device->ClearCalls();
        device->ClearReactions();
    }
    BaseChannel* channel = nullptr;
};

// One operation with what the device should record for it. The name only labels a failure, which
// is why overloads carry their parameters in it.
struct OperationCase {
    const char* name;
    // Takes the base class, so the call goes through the interface the rest of the game uses and
    // reaches the Android override.
    std::function<void(BaseChannel&)> call;
    std::string method;
    JavaArgs args;
};

TEST_F(AndroidChannelTest, EveryOperationCallsItsActivityMethodWithItsArguments) {
    // Most methods have the operation's name after the prefix, but not all: showCenterBannerAdView
    // and hideCenterBannerAdView lose their "View", clickInAppBuyBtn becomes clickInAppBtn, and
    // rate opens the same store page as openAppInGooglePlay. Some arguments stay behind as well:
    // the 3 of showVideoAd and the false of onEventValue never reach the device. A new operation
    // needs a row here with the exact method name, since the Android side is found by text.
    const std::vector<OperationCase> cases = {
        {"lang", [](BaseChannel& c) { c.lang(); }, "glimwick_lang", {}},
        {"dev_fac", [](BaseChannel& c) { c.dev_fac(); }, "glimwick_dev_fac", {}},
        {"sdk_int", [](BaseChannel& c) { c.sdk_int(); }, "glimwick_sdk_int", {}},
        {"dev_model", [](BaseChannel& c) { c.dev_model(); }, "glimwick_dev_model", {}},
        {"isRoot", [](BaseChannel& c) { c.isRoot(); }, "glimwick_isRoot", {}},
        {"isProxy", [](BaseChannel& c) { c.isProxy(); }, "glimwick_isProxy", {}},
        {"isVPN", [](BaseChannel& c) { c.isVPN(); }, "glimwick_isVPN", {}},
        {"pg", [](BaseChannel& c) { c.pg(); }, "glimwick_pg", {}},
        {"ver_code", [](BaseChannel& c) { c.ver_code(); }, "glimwick_ver_code", {}},
        {"ver", [](BaseChannel& c) { c.ver(); }, "glimwick_ver", {}},
        {"os_ver", [](BaseChannel& c) { c.os_ver(); }, "glimwick_os_ver", {}},
        {"channel", [](BaseChannel& c) { c.channel(); }, "glimwick_channel", {}},
        {"imsi", [](BaseChannel& c) { c.imsi(); }, "glimwick_imsi", {}},
        {"aid", [](BaseChannel& c) { c.aid(); }, "glimwick_aid", {}},
        {"umid", [](BaseChannel& c) { c.umid(); }, "glimwick_umid", {}},
        {"idfa", [](BaseChannel& c) { c.idfa(); }, "glimwick_idfa", {}},
        {"hash", [](BaseChannel& c) { c.hash(); }, "glimwick_hash", {}},
        {"debug", [](BaseChannel& c) { c.debug(); }, "glimwick_debug", {}},
        {"network", [](BaseChannel& c) { c.network(); }, "glimwick_network", {}},
        {"isNetworkAvailable", [](BaseChannel& c) { c.isNetworkAvailable(); }, "glimwick_isNetworkAvailable", {}},
        {"getCountry", [](BaseChannel& c) { c.getCountry(); }, "glimwick_getCountry", {}},
        {"getFirebaseToken", [](BaseChannel& c) { c.getFirebaseToken(); }, "glimwick_getFirebaseToken", {}},
        {"firebaseIsLogin", [](BaseChannel& c) { c.firebaseIsLogin(); }, "glimwick_firebaseIsLogin", {}},
        {"getAdWords", [](BaseChannel& c) { c.getAdWords(); }, "glimwick_getAdWords", {}},
        {"clearAdWords", [](BaseChannel& c) { c.clearAdWords(); }, "glimwick_clearAdWords", {}},
        {"firebaseSignOut", [](BaseChannel& c) { c.firebaseSignOut(); }, "glimwick_firebaseSignOut", {}},
        {"accountKitTokenCheck",
         [](BaseChannel& c) { c.accountKitTokenCheck("15550001111"); },
         "glimwick_accountKitTokenCheck",
         {std::string("15550001111")}},
        {"facebookLogin", [](BaseChannel& c) { c.facebookLogin(); }, "glimwick_facebookLogin", {}},
        {"googleLogin", [](BaseChannel& c) { c.googleLogin(); }, "glimwick_googleLogin", {}},
        {"sendUID", [](BaseChannel& c) { c.sendUID("u42"); }, "glimwick_sendUID", {std::string("u42")}},
        {"directorInitSuccess", [](BaseChannel& c) { c.directorInitSuccess(); }, "glimwick_directorInitSuccess", {}},
        {"hideSplashPage", [](BaseChannel& c) { c.hideSplashPage(); }, "glimwick_hideSplashPage", {}},
        {"feedback",
         [](BaseChannel& c) { c.feedback("help@example.com"); },
         "glimwick_feedback",
         {std::string("help@example.com")}},
        {"copy",
         [](BaseChannel& c) { c.copy("CODE12", "Copied"); },
         "glimwick_copy",
         {std::string("CODE12"), std::string("Copied")}},
        {"share", [](BaseChannel& c) { c.share("{}"); }, "glimwick_share", {std::string("{}")}},
        {"toast", [](BaseChannel& c) { c.toast("Saved"); }, "glimwick_toast", {std::string("Saved")}},
        {"openAppInGooglePlay", [](BaseChannel& c) { c.openAppInGooglePlay(); }, "glimwick_openAppInGooglePlay", {}},
        {"updateApp",
         [](BaseChannel& c) { c.updateApp("{\"v\":2}"); },
         "glimwick_updateApp",
         {std::string("{\"v\":2}")}},
        {"setAdConfig",
         [](BaseChannel& c) { c.setAdConfig("{\"ads\":[]}"); },
         "glimwick_setAdConfig",
         {std::string("{\"ads\":[]}")}},
        {"setAdLimitConfig",
         [](BaseChannel& c) { c.setAdLimitConfig("{\"max\":3}"); },
         "glimwick_setAdLimitConfig",
         {std::string("{\"max\":3}")}},
        {"setIntstitlAdInterval",
         [](BaseChannel& c) { c.setIntstitlAdInterval(45); },
         "glimwick_setIntstitlAdInterval",
         {int32_t{45}}},
        {"preLoadInterstitialAd",
         [](BaseChannel& c) { c.preLoadInterstitialAd("INDEX_INTER"); },
         "glimwick_preLoadInterstitialAd",
         {std::string("INDEX_INTER")}},
        {"isPreLoadIntersititialAd",
         [](BaseChannel& c) { c.isPreLoadIntersititialAd("INDEX_INTER"); },
         "glimwick_isPreLoadIntersititialAd",
         {std::string("INDEX_INTER")}},
        {"showInterstitialAd",
         [](BaseChannel& c) { c.showInterstitialAd("INDEX_INTER"); },
         "glimwick_showInterstitialAd",
         {std::string("INDEX_INTER")}},
        {"preLoadVideoAd",
         [](BaseChannel& c) { c.preLoadVideoAd("INDEX_REWARD"); },
         "glimwick_preLoadVideoAd",
         {std::string("INDEX_REWARD")}},
        {"isPreLoadVideoAdSuccess",
         [](BaseChannel& c) { c.isPreLoadVideoAdSuccess("INDEX_REWARD"); },
         "glimwick_isPreLoadVideoAdSuccess",
         {std::string("INDEX_REWARD")}},
        {"showVideoAd",
         [](BaseChannel& c) { c.showVideoAd("INDEX_REWARD", 3); },
         "glimwick_showVideoAd",
         {std::string("INDEX_REWARD")}},
        {"showBannerAdView", [](BaseChannel& c) { c.showBannerAdView(); }, "glimwick_showBannerAdView", {}},
        {"hideBannerAdView", [](BaseChannel& c) { c.hideBannerAdView(); }, "glimwick_hideBannerAdView", {}},
        {"showCenterBannerAdView",
         [](BaseChannel& c) { c.showCenterBannerAdView(); },
         "glimwick_showCenterBannerAd",
         {}},
        {"hideCenterBannerAdView",
         [](BaseChannel& c) { c.hideCenterBannerAdView(); },
         "glimwick_hideCenterBannerAd",
         {}},
        {"openFyber", [](BaseChannel& c) { c.openFyber(); }, "glimwick_openFyber", {}},
        {"openIronsource", [](BaseChannel& c) { c.openIronsource(); }, "glimwick_openIronsource", {}},
        {"openTayjor", [](BaseChannel& c) { c.openTayjor(); }, "glimwick_openTayjor", {}},
        {"clickSubscribeBtn",
         [](BaseChannel& c) { c.clickSubscribeBtn("sub_week"); },
         "glimwick_clickSubscribeBtn",
         {std::string("sub_week")}},
        {"queryPurchaseHistory", [](BaseChannel& c) { c.queryPurchaseHistory(); }, "glimwick_queryPurchaseHistory", {}},
        {"openAppInGooglePlayByPg",
         [](BaseChannel& c) { c.openAppInGooglePlayByPg("com.other.app"); },
         "glimwick_openAppInGooglePlayByPg",
         {std::string("com.other.app")}},
        {"checkAppInstalled",
         [](BaseChannel& c) { c.checkAppInstalled("com.other.app"); },
         "glimwick_checkAppInstalled",
         {std::string("com.other.app")}},
        {"openApp",
         [](BaseChannel& c) { c.openApp("com.other.app"); },
         "glimwick_openApp",
         {std::string("com.other.app")}},
        {"openWebPage",
         [](BaseChannel& c) { c.openWebPage("https://example.com"); },
         "glimwick_openWebPage",
         {std::string("https://example.com")}},
        {"onEvent", [](BaseChannel& c) { c.onEvent("level_start"); }, "glimwick_onEvent", {std::string("level_start")}},
        {"onEventParam",
         [](BaseChannel& c) { c.onEventParam("level_start", "3"); },
         "glimwick_onEventParam",
         {std::string("level_start"), std::string("3")}},
        {"onEventValue",
         [](BaseChannel& c) { c.onEventValue("level_pass", 7, false); },
         "glimwick_onEventValue",
         {std::string("level_pass"), int32_t{7}}},
        {"onFBEvent(key)", [](BaseChannel& c) { c.onFBEvent("open"); }, "glimwick_onFBEvent", {std::string("open")}},
        {"onFBEvent(key, double)",
         [](BaseChannel& c) { c.onFBEvent("purchase", 1.5); },
         "glimwick_onFBEvent",
         {std::string("purchase"), 1.5}},
        {"onFBEvent(key, text)",
         [](BaseChannel& c) { c.onFBEvent("tab", std::string("shop")); },
         "glimwick_onFBEvent",
         {std::string("tab"), std::string("shop")}},
        {"onFBEvent(key, sum, json)",
         [](BaseChannel& c) { c.onFBEvent("spend", 2.0, "{\"a\":1}"); },
         "glimwick_onFBEvent",
         {std::string("spend"), 2.0, std::string("{\"a\":1}")}},
        {"onProfileSignIn",
         [](BaseChannel& c) { c.onProfileSignIn("u42"); },
         "glimwick_onProfileSignIn",
         {std::string("u42")}},
        {"setPlayerLevel", [](BaseChannel& c) { c.setPlayerLevel(12); }, "glimwick_setPlayerLevel", {int32_t{12}}},
        {"startLevel", [](BaseChannel& c) { c.startLevel("12"); }, "glimwick_startLevel", {std::string("12")}},
        {"finishLevel", [](BaseChannel& c) { c.finishLevel("12"); }, "glimwick_finishLevel", {std::string("12")}},
        {"failLevel", [](BaseChannel& c) { c.failLevel("12"); }, "glimwick_failLevel", {std::string("12")}},
        {"clickInAppBuyBtn",
         [](BaseChannel& c) { c.clickInAppBuyBtn("iap_coins_1"); },
         "glimwick_clickInAppBtn",
         {std::string("iap_coins_1")}},
        {"vibrate",
         [](BaseChannel& c) { c.vibrate(int64_t{40}, 128); },
         "glimwick_vibrate",
         {int64_t{40}, int32_t{128}}},
        {"virateCancel", [](BaseChannel& c) { c.virateCancel(); }, "glimwick_virateCancel", {}},
        {"onAppsFlyerEvent",
         [](BaseChannel& c) { c.onAppsFlyerEvent("af_level", "12"); },
         "glimwick_onAppsFlyerEvent",
         {std::string("af_level"), std::string("12")}},
        {"rate", [](BaseChannel& c) { c.rate(); }, "glimwick_openAppInGooglePlay", {}},
    };
    // The operations share one channel and one device, so the record is emptied before each call
    // and what one row did is not counted for the next.
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        device->ClearCalls();
        c.call(*channel);
        const auto calls = device->Calls();
        // Stops here if there is no call, since the next lines read the first one. It also refuses
        // an operation that asks the device twice.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, c.method);
        // The kind of each value is compared along with its number. For vibrate, a 64-bit 40 and a
        // 32-bit 128 are expected, because Java tells a long from an int when it looks up a
        // method.
        EXPECT_EQ(calls[0].args, c.args);
    }
}

// The channel's own calls name the method from its own prefix and call its own activity handle.
TEST_F(AndroidChannelTest, ItsOwnCallsUseItsPrefixAndItsActivity) {
    // The fixture holds the base class, while the calls tested here exist only on the Android
    // channel.
    auto* android = dynamic_cast<AndroidChannel*>(channel);
    ASSERT_NE(android, nullptr);
    EXPECT_EQ(android->apiPrefix, "glimwick");
    // The name is given without its prefix; the channel adds "glimwick" and an underscore, so the
    // device sees glimwick_toast.
    android->CallVoidApi("toast", {std::string("hi")});
    // The caller picks the return type, and it has to match what the Java method returns: text
    // here, a 32-bit number on the next line.
    EXPECT_EQ(android->CallReturnApi<std::string>("lang"), "pt-BR");
    EXPECT_EQ(android->CallReturnApi<int32_t>("ver_code"), 1);
    const auto calls = device->Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "glimwick_toast");
    EXPECT_EQ(calls[0].args, JavaArgs{std::string("hi")});
    EXPECT_EQ(calls[1].method, "glimwick_lang");
    // The prefix is read at each call and not fixed at initialisation, so the change counts at
    // once. The device has no other_toast, and the call throws.
    android->apiPrefix = "other";
    EXPECT_THROW(android->CallVoidApi("toast", {std::string("hi")}), native::JavaException);
}

// These queries go to the device every time. A change there, such as a lost network, is therefore
// seen by the next question.
TEST_F(AndroidChannelTest, DeviceFactsAreTheDevicesAnswersEachTimeAsked) {
    device->SetAnswer("glimwick_sdk_int", int32_t{33});
    device->SetAnswer("glimwick_isNetworkAvailable", false);
    EXPECT_EQ(channel->lang(), "pt-BR");
    EXPECT_EQ(channel->sdk_int(), 33);
    EXPECT_FALSE(channel->isNetworkAvailable());
    // The earlier answer "pt-BR" must not be kept.
    device->SetAnswer("glimwick_lang", std::string("en_US"));
    EXPECT_EQ(channel->lang(), "en_US");
}

TEST_F(AndroidChannelTest, DevelopmentPackageNameGivesTheProductsPackage) {
    // The development name is turned into the product's own name, so callers see the same package
    // in both builds.
    device->SetAnswer("glimwick_pg", std::string("com.quorvel.glimwick.dev"));
    EXPECT_EQ(channel->pg(), "com.quorvel.glimwick");
    // Begins with the development name but is a different package, so it comes back unchanged. A
    // check of the beginning alone would shorten it wrongly.
    device->SetAnswer("glimwick_pg", std::string("com.quorvel.glimwick.devtools"));
    EXPECT_EQ(channel->pg(), "com.quorvel.glimwick.devtools");
}

TEST_F(AndroidChannelTest, LangCodeIsComputedOnceFromTheDeviceLanguage) {
    // The code is the language part of "pt-BR", without the region.
    EXPECT_EQ(channel->langCode(), "pt");
    // Unlike lang, the code is kept after the first question, so the new language does not show in
    // it.
    device->SetAnswer("glimwick_lang", std::string("en_US"));
    EXPECT_EQ(channel->langCode(), "pt");
    // One question to the device for two calls of langCode, which proves that the second came from
    // the kept value.
    EXPECT_EQ(device->CallCount("glimwick_lang"), 1u);
}

// An empty configuration would replace a working one on the Android side, so it stops in the
// channel and leaves only a log line.
TEST_F(AndroidChannelTest, EmptyAdConfigurationsAreLoggedAndNotPassedOn) {
    channel->setAdConfig("");
    channel->setAdLimitConfig("");
    EXPECT_TRUE(device->Calls().empty());
    EXPECT_TRUE(Logged("[Channel]设置广告配置 配置为空"));
    EXPECT_TRUE(Logged("[Channel]设置广告限制配置 配置为空"));
    channel->setAdConfig("{\"ads\":[]}");
    // The full list holds just this text, so a configuration with content passes unchanged and
    // neither empty one slipped through before it.
    EXPECT_EQ(device->CallsTo("glimwick_setAdConfig"), std::vector<JavaArgs>{{std::string("{\"ads\":[]}")}});
}

// These log lines are compared word for word, so rewording one in the channel fails here. The
// truth value is written as "False", with a capital.
TEST_F(AndroidChannelTest, QuotedLogLinesOfQueries) {
    device->SetAnswer("glimwick_isPreLoadIntersititialAd", false);
    channel->isPreLoadIntersititialAd("INDEX_INTER");
    EXPECT_TRUE(Logged("[Channel]是否缓存插屏广告完成 placementKey:INDEX_INTER isPreLoad:False"));
    channel->getCountry();
    EXPECT_TRUE(Logged("[Channel]getCountry US"));
    channel->showVideoAd("INDEX_REWARD", 1);
    EXPECT_TRUE(Logged("调用了安卓广告接口"));
}

// The channel does not swallow Java errors; whoever calls an operation has to be ready for the
// exception.
TEST_F(AndroidChannelTest, FailuresOfTheAndroidSideReachTheCaller) {
    // Makes this one method throw, as an activity without a banner would.
    device->SetFailure("glimwick_showBannerAdView", "java.lang.IllegalStateException: no banner");
    EXPECT_THROW(channel->showBannerAdView(), native::JavaException);
    // A static prefix used by the channel's ordinary operations, separate from the apiPrefix of
    // the channel object that CallVoidApi reads. With it changed, toast asks for a method the
    // device does not have.
    AndroidChannelCBApi::ApiPrefix = "other";
    EXPECT_THROW(channel->toast("x"), native::JavaException);
}

// The operation is still logged, but with the length of the number in its place: "15550001111"
// becomes "(11 chars)".
TEST_F(AndroidChannelTest, PhoneNumbersStayOutOfTheLog) {
    channel->accountKitTokenCheck("15550001111");
    EXPECT_FALSE(Logged("15550001111"));
    EXPECT_TRUE(Logged("[Channel]accountKitTokenCheck mobile:(11 chars)"));
}

// The same fixture on a platform that is not Android, where there is no activity to bind to.
class OffDeviceChannelTest : public ChannelTest {
protected:
    OffDeviceChannelTest() : ChannelTest(engine::RuntimePlatform::LinuxPlayer) {}
};

TEST_F(OffDeviceChannelTest, AnAndroidChannelOffTheDeviceBindsNothingAndItsCallsFail) {
    auto channel = std::make_shared<DraventChannel>();
    engine::GameObject* go = engine::GameObject::Create("[Channel]");
    // Initialised directly and not through Channel::Init, so the channel under test does not
    // become the current one.
    channel->Init(go);
    EXPECT_EQ(channel->channelDesc, "Dravent");
    // Initialising passes without an error and leaves the handle empty; the trouble shows only
    // when an operation is called.
    EXPECT_TRUE(channel->androidObject.IsNull());
    // A different exception from the one for a failing Java method: the call breaks on the empty
    // handle and never gets to the Java side.
    EXPECT_THROW(channel->toast("x"), runtime::NullReferenceException);
    EXPECT_TRUE(device->Calls().empty());
}

// A class of the Android side that is not the engine's player: its static Instance is the object to call.
class SdkObject : public native::JavaPeer {
public:
    std::string ClassName() const override { return "com.sdk.Bridge"; }
    // Keeps the method names in order, drops the arguments and answers with an empty value, which
    // is enough for calls that return nothing.
    native::JavaValue Invoke(const std::string& method, const JavaArgs&, native::JavaKind) override {
        calls.push_back(method);
        return {};
    }
    native::JavaValue GetField(const std::string&) const override { return {}; }
    std::vector<std::string> calls;
};

TEST_F(ChannelTest, AChannelClassOtherThanThePlayerIsReachedThroughItsInstance) {
    auto sdk = std::make_shared<SdkObject>();
    // The channel finds a class by its name, so the fake has to be registered before Init. The
    // static Instance field holds the object that should receive the calls.
    native::JavaClasses::Register(
        "com.sdk.Bridge", std::make_shared<native::JavaStaticClass>(
                              "com.sdk.Bridge", std::map<std::string, JavaValue>{{"Instance", native::JavaRef(sdk)}}));
    AndroidChannel channel;
    // Set before Init, which uses the name to find the object. A later change would leave the
    // handle on the old one.
    channel.className = "com.sdk.Bridge";
    channel.Init(engine::GameObject::Create("[Channel]"));
    // Initialising calls "init" on the object once and nothing else.
    EXPECT_EQ(sdk->calls, std::vector<std::string>{"init"});
    // The handle points at the very object that was registered, not at a copy.
    EXPECT_EQ(channel.androidObject.Peer(), sdk);
    // The registry is shared by the whole process, so the entry is taken out before other tests
    // run.
    native::JavaClasses::Unregister("com.sdk.Bridge");
}

}  // namespace
}  // namespace channel_test
