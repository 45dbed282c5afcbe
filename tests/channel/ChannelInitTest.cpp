// Installing the channel: the "[Channel]" object, the channel type and the constants that follow from it.
#include "channel/DraventChannel.h"
#include "framework/app/AppObjConst.h"
#include "framework/launcher/EngineLauncher.h"
#include "platform/native/LogsViewerReporter.h"
#include "tests/channel/ChannelFixture.h"

namespace channel_test {
namespace {

class ChannelInitTest : public ChannelTest {
protected:
    // The launcher's log viewer, as start-up leaves it.
    native::LogsViewerReporter* AddLogsViewer() {
        engine::GameObject* launcher = engine::GameObject::Create("[Launcher]");
        // The viewer sits on an inactive child, so Init has to reach it through
        // EngineLauncher::Reporter rather than by finding an active object.
        engine::GameObject* overlay = engine::GameObject::Create("LogsViewer", launcher);
        overlay->SetActive(false);
        auto* reporter = overlay->AddComponent<native::LogsViewerReporter>();
        EngineLauncher::Reporter = reporter;
        return reporter;
    }
};

TEST_F(ChannelInitTest, ADebugAndroidSideGivesLocalDebug) {
    native::LogsViewerReporter* viewer = AddLogsViewer();
    // This and the next two lines set values that differ from the expected ones, so the checks
    // below pass only if Init really wrote them.
    viewer->numOfCircleToShow = 0;
    AppConst::IsDebugVersion = false;
    AppInfoConst::ChannelType = ChannelType::NetCheck;
    // No answer is scripted for glimwick_debug, so this case rests on the simulated device
    // reporting debug by default.
    Channel::Init(std::make_shared<DraventChannel>());

    EXPECT_EQ(Channel::GetChannelDesc(), "Dravent");
    EXPECT_EQ(Channel::CurrType, ChannelType::LocalDebug);
    EXPECT_EQ(Channel::GetChannelType(), ChannelType::LocalDebug);
    EXPECT_EQ(AppInfoConst::ChannelType, ChannelType::LocalDebug);
    EXPECT_TRUE(AppConst::IsDebugVersion);
    EXPECT_EQ(viewer->numOfCircleToShow, 10);
    // Asked once for the type and once more for the constant.
    EXPECT_EQ(device->CallCount("glimwick_debug"), 2u);

    ASSERT_TRUE(Channel::ChannelRoot);
    EXPECT_EQ(Channel::ChannelRoot->name(), "[Channel]");
    EXPECT_TRUE(Channel::ChannelRoot->IsDontDestroyOnLoad());
    // The root is published in two places, and both must refer to the same object. It also has to
    // carry the callback component, since the device addresses its messages to "[Channel]" by
    // name.
    EXPECT_EQ(AppObjConst::ChannelGo.Get(), Channel::ChannelRoot.Get());
    EXPECT_EQ(Channel::GetCBApi(), Channel::ChannelRoot->GetComponent<AndroidChannelCBApi>());
}

TEST_F(ChannelInitTest, AReleaseAndroidSideGivesNetRelease) {
    native::LogsViewerReporter* viewer = AddLogsViewer();
    // Must be set before Init, which asks the device while installing. The answer false turns the
    // type to NetRelease and the viewer's circle count to 50, where debug gives 10.
    device->SetAnswer("glimwick_debug", false);
    Channel::Init(std::make_shared<DraventChannel>());
    EXPECT_EQ(Channel::CurrType, ChannelType::NetRelease);
    EXPECT_EQ(AppInfoConst::ChannelType, ChannelType::NetRelease);
    EXPECT_FALSE(AppConst::IsDebugVersion);
    EXPECT_EQ(viewer->numOfCircleToShow, 50);
}

TEST_F(ChannelInitTest, WithoutAChannelItLogsAndStops) {
    // NetCheck is neither of the two types Init derives from the device, so finding it unchanged
    // proves that Init stopped before choosing one.
    AppConst::IsDebugVersion = false;
    AppInfoConst::ChannelType = ChannelType::NetCheck;
    Channel::CurrType = ChannelType::NetCheck;
    Channel::Init(nullptr);
    EXPECT_TRUE(Logged("basePanel is null"));
    EXPECT_EQ(Channel::Current, nullptr);
    // The root exists even though no channel was given, so it is created before the null check.
    // The device has not been asked anything by then.
    EXPECT_TRUE(Channel::ChannelRoot);
    EXPECT_EQ(Channel::CurrType, ChannelType::NetCheck);
    EXPECT_EQ(AppInfoConst::ChannelType, ChannelType::NetCheck);
    EXPECT_FALSE(AppConst::IsDebugVersion);
    EXPECT_TRUE(device->Calls().empty());
    // Reading the description goes through Current, which is null here, and fails with an
    // exception instead of returning an empty text.
    EXPECT_THROW(Channel::GetChannelDesc(), runtime::NullReferenceException);
}

TEST_F(ChannelInitTest, DisposeOnlyEmptiesTheCurrentChannel) {
    Channel::Init(std::make_shared<DraventChannel>());
    // The pointer is taken before Dispose so that the later check concerns this very object,
    // whatever ChannelRoot holds by then.
    engine::GameObject* root = Channel::ChannelRoot.Get();
    Channel::Dispose();
    EXPECT_EQ(Channel::Current, nullptr);
    EXPECT_TRUE(engine::IsAlive(root));
}

}  // namespace
}  // namespace channel_test
