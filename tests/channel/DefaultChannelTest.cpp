// The off-device channel: fixed answers, log lines, and simulated callbacks one frame later.
#include "channel/FirebaseUserInfo.h"
#include "platform/engine/Clipboard.h"
#include "services/device/DeviceConst.h"
#include "services/prefs/PrefsUtil.h"
#include "services/serialize/SerializeUtil.h"
#include "tests/channel/ChannelFixture.h"

namespace channel_test {
namespace {

// Installs a fresh BaseChannel before each test body, through the same Channel::Init that the
// program uses.
class DefaultChannelTest : public ChannelTest {
protected:
    DefaultChannelTest() {
        Channel::Init(std::make_shared<BaseChannel>());
        channel = Channel::Current.get();
    }
    // A plain pointer without ownership, usable as long as the channel installed by the
    // constructor is alive. A test that installs another channel should go through Channel
    // instead.
    BaseChannel* channel = nullptr;
};

TEST_F(DefaultChannelTest, FixedDeviceFacts) {
    // lang() follows this setting, so it is given a known value first.
    AppConst::DefaultLanguage = "en";
    EXPECT_EQ(channel->channelDesc, "Base");
    EXPECT_EQ(channel->lang(), "en");
    EXPECT_EQ(channel->dev_fac(), "dell");
    EXPECT_EQ(channel->sdk_int(), 26);
    EXPECT_EQ(channel->dev_model(), "alien");
    EXPECT_FALSE(channel->isRoot());
    EXPECT_TRUE(channel->isProxy());
    EXPECT_TRUE(channel->isVPN());
    EXPECT_EQ(channel->pg(), "com.quorvel.glimwick");
    EXPECT_EQ(channel->ver_code(), 1);
    EXPECT_EQ(channel->ver(), AppConst::PackageVersion());
    EXPECT_EQ(channel->os_ver(), "");
    EXPECT_EQ(channel->hash(), "");
    EXPECT_EQ(channel->umid(), DeviceConst::DeviceIdentifier());
    EXPECT_TRUE(channel->debug());
    EXPECT_EQ(channel->network(), "wifi");
    EXPECT_TRUE(channel->isNetworkAvailable());
    EXPECT_TRUE(channel->firebaseIsLogin());
    EXPECT_EQ(channel->getAdWords(), "");
    EXPECT_TRUE(channel->isPreLoadIntersititialAd("INDEX_INTER"));
    EXPECT_TRUE(channel->isPreLoadVideoAdSuccess("INDEX_REWARD"));
    EXPECT_FALSE(channel->checkAppInstalled("com.other.app"));
    EXPECT_EQ(channel->getCountry(), "test");
    EXPECT_TRUE(Logged("[Channel]getCountry test"));
    // None of the answers above may come from the simulated device; a single forwarded call would
    // show up here.
    EXPECT_TRUE(device->Calls().empty());
}

// Off the device the channel reports a debug build, so it installs as LocalDebug with the debug constants.
TEST_F(DefaultChannelTest, ItInstallsAsLocalDebug) {
    // The three values start out as the opposite of what is expected, so the checks pass only if
    // Init changes them.
    Channel::CurrType = ChannelType::NetRelease;
    AppInfoConst::ChannelType = ChannelType::NetRelease;
    AppConst::IsDebugVersion = false;
    Channel::Init(std::make_shared<BaseChannel>());
    EXPECT_EQ(Channel::GetChannelDesc(), "Base");
    EXPECT_EQ(Channel::CurrType, ChannelType::LocalDebug);
    EXPECT_EQ(AppInfoConst::ChannelType, ChannelType::LocalDebug);
    EXPECT_TRUE(AppConst::IsDebugVersion);
    EXPECT_TRUE(device->Calls().empty());
}

TEST_F(DefaultChannelTest, TheAdvertisingIdIsMadeOnceAndKept) {
    // An identifier left in the preferences would be returned as it is and hide whether the first
    // call makes one.
    ASSERT_FALSE(PrefsUtil::HasKey("Channel_newAidTest"));
    const std::string first = channel->aid();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(PrefsUtil::ReadString("Channel_newAidTest"), first);
    EXPECT_EQ(channel->aid(), first);
}

struct LangCase {
    std::string lang;
    std::string code;
};

// Counts how often lang() is asked, which shows whether langCode() keeps its result.
class LangChannel : public BaseChannel {
public:
    std::string lang() override {
        ++asked;
        return language;
    }
    std::string language;
    int asked = 0;
};

TEST(LangCodeTest, TheLanguageCodeAlone) {
    // The code is the part before the first '-' or '_': "zh_Hans_CN" gives "zh". In "_x" that part
    // would be empty, so the whole text is expected back.
    const std::vector<LangCase> cases = {{"pt-BR", "pt"}, {"en", "en"}, {"_x", "_x"}, {"zh_Hans_CN", "zh"}};
    for (const LangCase& c : cases) {
        SCOPED_TRACE(c.lang);
        LangChannel channel;
        channel.language = c.lang;
        EXPECT_EQ(channel.langCode(), c.code);
        EXPECT_EQ(channel.langCode(), c.code);
        // Two calls of langCode() ask for the language once; the second is answered from the kept
        // code.
        EXPECT_EQ(channel.asked, 1);
    }
    // An empty code is not kept. Once the language is known, the next call asks again and gets
    // "fr" from "fr-FR".
    LangChannel empty;
    EXPECT_EQ(empty.langCode(), "");
    empty.language = "fr-FR";
    EXPECT_EQ(empty.langCode(), "fr");
}

TEST_F(DefaultChannelTest, SimulatedCallbacksArriveInTheNextFrameUpdate) {
    // 204 and 207 are listened for although neither is expected: if one came, the count of five
    // below would fail.
    Listen({1, 2, 100, 200, 204, 206, 207});
    channel->accountKitTokenCheck("15550001111");
    channel->facebookLogin();
    channel->share("{}");
    channel->showInterstitialAd("INDEX_INTER");
    channel->showVideoAd("INDEX_REWARD", 3);
    // Nothing may be delivered from inside the calls themselves, so a caller can finish its own
    // work before its callback runs.
    EXPECT_TRUE(delivered.empty());
    Frames(2);
    ASSERT_EQ(delivered.size(), 5u);
    EXPECT_EQ(delivered[0].id, 1u);
    // The simulated check answers with a fixed number, not with the one that was passed in.
    EXPECT_EQ(std::any_cast<std::string>(delivered[0].payload), "13800138000");
    EXPECT_EQ(delivered[1].id, 2u);
    const auto info = SerializeUtil::ToObject<FirebaseUserInfo>(std::any_cast<std::string>(delivered[1].payload));
    EXPECT_TRUE(info.isSuccess);
    EXPECT_EQ(info.type, "facebook");
    EXPECT_EQ(info.id, "TestID");
    EXPECT_EQ(info.sex, "2");
    EXPECT_EQ(delivered[2].id, 100u);
    EXPECT_TRUE(std::any_cast<bool>(delivered[2].payload));
    EXPECT_EQ(delivered[3].id, 200u);
    EXPECT_EQ(std::any_cast<std::string>(delivered[3].payload), "INDEX_INTER");
    // A default rewarded video ends with 206 alone.
    EXPECT_EQ(delivered[4].id, 206u);
    EXPECT_EQ(std::any_cast<std::string>(delivered[4].payload), "INDEX_REWARD");
}

TEST_F(DefaultChannelTest, LocalEffectsAndLogLines) {
    channel->copy("INVITE42", "Copied");
    EXPECT_EQ(engine::Clipboard::GetText(), "INVITE42");
    channel->vibrate(30, 100);
    channel->virateCancel();
    channel->rate();
    // The last argument decides whether a line is logged: false leaves no trace of "quiet", true
    // logs the key and value of "loud".
    channel->onEventValue("quiet", 1, false);
    channel->onEventValue("loud", 2, true);
    channel->toast("Saved");
    EXPECT_TRUE(Logged("[Channel]开启震动"));
    EXPECT_TRUE(Logged("[Channel]取消震动"));
    EXPECT_TRUE(Logged("[Channel]openAppInGooglePlay"));
    EXPECT_FALSE(Logged("quiet"));
    EXPECT_TRUE(Logged("[Channel]onEventValue key:loud value:2"));
    EXPECT_TRUE(Logged("[Channel]toast s:Saved"));
    EXPECT_TRUE(device->Calls().empty());
}

}  // namespace
}  // namespace channel_test
