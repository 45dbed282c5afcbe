// The application object: the Enable order, the display modes, the engine's events, the keys and the restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "channel/Channel.h"
#include "framework/app/App.h"
#include "framework/app/AppBaseRegister.h"
#include "framework/app/AppConst.h"
#include "framework/app/AppObjConst.h"
#include "framework/app/GameMgr.h"
#include "framework/app/PlatformOS.h"
#include "framework/app/ProjectApplication.h"
#include "framework/log/LogMgr.h"
#include "framework/mgr/GlobalMgr.h"
#include "framework/mgr/SingletonRoot.h"
#include "framework/scene/SceneMgr.h"
#include "framework/timer/TimerMgr.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/tween/Tweens.h"
#include "server/NetConst.h"
#include "services/camera/ScreenConst.h"
#include "services/time/DateTimeMgr.h"
#include "services/version/VersionMgr.h"
#include "tests/app/StartupFixture.h"
#include "ui/extensions/ColorConst.h"

namespace startup_test {
namespace {

// Lists the managers in GlobalMgr's own order. typeid is applied to the object, not the pointer,
// so each name is that of the concrete manager class and can be compared with the table's row
// names.
std::vector<std::string> ManagerNames() {
    std::vector<std::string> names;
    for (IMgr* mgr : GlobalMgr::Instance().AllMgr())
        names.push_back(SingletonRoot::ClassName(typeid(*mgr)));
    return names;
}

// The whole table is compared first, so adding, removing or moving a manager means changing this
// list too. The second half then checks that the managers really built follow the same order.
TEST_F(StartupTest, TheManagerOrderIsOneTableAndTheBuiltManagersTakeTheirPlaces) {
    std::vector<std::string> rows;
    for (const auto& row : AppBaseRegister::ManagerOrder())
        rows.push_back(row.name);
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "AssistDebugMgr", "AssetBundleMgr", "CameraMgr",   "ConfigMgr",        "DateTimeMgr",
                        "DispatcherMgr",  "GameMgr",        "GraphicsMgr", "LoadPipelineMgr",  "LogMgr",
                        "ModuleMgr",      "ResMgr",         "SceneMgr",    "VersionMgr",       "WSNetMgr",
                        "AudioMgr",       "CoroutineMgr",   "HttpMgr",     "SceneSwitchMgr",   "ScreenshotMgr",
                        "TickUpdateMgr",  "TimerMgr",       "UIMgr",       "VersionUpdateMgr", "WorldSpaceMgr",
                        "ChannelMgr",     "PreferencesMgr",
                    }));

    Start();
    std::vector<std::string> built;
    for (const auto& row : AppBaseRegister::ManagerOrder()) {
        // A row without an instance function keeps its place in the table but builds nothing, so
        // it is skipped here. What is left must match GlobalMgr's list exactly, in order as well
        // as in content.
        if (row.instance)
            built.push_back(row.name);
    }
    EXPECT_EQ(ManagerNames(), built);
    // Component managers hang under "[Manager]" within "[EngineSingleton]".
    ASSERT_NE(TimerMgr::Instance(), nullptr);
    EXPECT_EQ(TimerMgr::Instance()->gameObject()->parent(), AppObjConst::ManagerGo.Get());
    EXPECT_EQ(AppObjConst::ManagerGo->parent(), AppObjConst::EngineSingletonGo.Get());
}

// Boots the program once as a debug channel and once as a release channel. The engine settings
// must be the same in both; the log file, the server addresses and the channel type must follow
// the channel's answer.
TEST_F(StartupTest, EnableAppliesTheEngineSettingsAndInstallsTheChannelBeforeTheManagers) {
    struct Case {
        bool debugChannel;
        ChannelType channelType;
    };
    for (const Case c : {Case{true, ChannelType::LocalDebug}, Case{false, ChannelType::NetRelease}}) {
        program = std::make_unique<support::ProgramHarness>();
        // The device's answer has to be in place before Boot, because the channel asks for it
        // during start-up. That is why the harness is built here by hand.
        program->Device().SetAnswer("glimwick_debug", c.debugChannel);
        program->Boot();

        EXPECT_TRUE(engine::Debug::LogEnabled());
        EXPECT_EQ(engine::Debug::FilterLogType(), 7);
        EXPECT_TRUE(engine::Application::runInBackground());
        EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
        EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
        EXPECT_EQ(engine::QualitySettings::antiAliasing(), 0);
        EXPECT_FLOAT_EQ(engine::QualitySettings::lodBias(), 1.0f);
        // The high-frame-rate mode (on by default) replaced the 30 frames per second of the settings.
        EXPECT_EQ(engine::Application::targetFrameRate(), 60);
        EXPECT_FLOAT_EQ(AppConst::FrameRateTimestep, 1.0f / 60);
        EXPECT_EQ(PlatformOS::CurrType, PlatformOSType::Android);
        EXPECT_TRUE(PlatformOS::Current);
        ASSERT_NE(Channel::Current, nullptr);
        EXPECT_EQ(ColorConst::AllWhite, engine::Color(1, 1, 1, 1));

        // The channel's debug answer was known when the log manager started, and the late constants follow the
        // channel type it gave.
        EXPECT_EQ(AppConst::IsDebugVersion, c.debugChannel);
        // A log file path exists just for the debug channel: with debugChannel true the path must
        // not be empty, with false it must be.
        EXPECT_EQ(LogMgr::Instance().LogFilePath().empty(), !c.debugChannel);
        EXPECT_EQ(AppConst::ChannelType, c.channelType);
        EXPECT_EQ(NetConst::WebSocketUrl, c.debugChannel ? NetConst::WebSocketTestUrl : NetConst::WebSocketReleaseUrl);
        EXPECT_EQ(NetConst::AssetsWebUrl,
                  c.debugChannel ? "https://127.0.0.1:8443/assets/debug/" : "https://127.0.0.1:8443/assets/release/");
        EXPECT_EQ(AppConst::IsReleaseApp, VersionMgr::Instance().IsRelease());
        EXPECT_EQ(AppConst::AppVersions, VersionMgr::Instance().AppVersions());

        // Each search takes the line found before it as its starting point, so the comparisons
        // below demand separate lines in this order: Enable, the managers' start and end, the
        // game's main, and last the GameMgr's own entry.
        const int64_t enable = program->LineOf("[Application]Enable");
        const int64_t start = program->LineOf("[GlobalMgr]StartUp Start", enable);
        const int64_t end = program->LineOf("[GlobalMgr]StartUp End", start);
        const int64_t game = program->LineOf("[Application]StartUpGameMain", end);
        EXPECT_GE(enable, 0);
        EXPECT_GT(start, enable);
        EXPECT_GT(end, start);
        EXPECT_GT(game, end);
        EXPECT_GT(program->LineOf("[GameMgr]InitialMain", game), game);
        // Ends this program before the next turn. Without it make_unique would build the second
        // harness while the first was still alive, since the assignment destroys the old object
        // only after the new one exists.
        program.reset();
    }
}

// The three channel types share two socket addresses but have three asset folders: NetCheck uses
// the release socket together with its own "check" folder.
TEST_F(StartupTest, TheLateConstantsPickTheServerAddressesByChannelType) {
    struct Case {
        ChannelType channelType;
        bool release;
        const char* assets;
    };
    support::ProgramOptions options;
    // One host is given with a port and one without. The expected addresses keep each as it
    // stands: "play.example.org:9443" goes into the socket address with its port,
    // "cdn.example.org" gets none added.
    options.settings = {{"ServerHost", "play.example.org:9443"}, {"AssetHost", "cdn.example.org"}};
    Start(options);
    for (const Case& c : {Case{ChannelType::LocalDebug, false, "https://cdn.example.org/assets/debug/"},
                          Case{ChannelType::NetCheck, true, "https://cdn.example.org/assets/check/"},
                          Case{ChannelType::NetRelease, true, "https://cdn.example.org/assets/release/"}}) {
        // Sets the channel type by hand and runs the late step again, so one started program
        // serves all the cases. AfterInit must therefore work out both addresses afresh on every
        // call.
        AppConst::ChannelType = c.channelType;
        NetConst::AfterInit();
        EXPECT_EQ(NetConst::WebSocketUrl,
                  c.release ? "wss://play.example.org:9443/8006/" : "wss://play.example.org:9443/8056/");
        EXPECT_EQ(NetConst::AssetsWebUrl, c.assets);
    }
}

// The first start finds no stored flag, reports a new installation and stores 1. A later start
// that finds the 1 must report false.
TEST_F(StartupTest, TheFirstStartAfterInstallationIsRememberedOnce) {
    Start();
    EXPECT_TRUE(ProjectApplication::Instance()->isNewInstall);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isNewInstall"), 1);
    program.reset();

    program = std::make_unique<support::ProgramHarness>();
    // The flag is written by hand, so the second half does not depend on preferences outliving the
    // first harness. It has to be there before Boot, which is when the flag is read.
    engine::PlayerPrefs::SetInt("isNewInstall", 1);
    program->Boot();
    EXPECT_FALSE(ProjectApplication::Instance()->isNewInstall);
}

// Checks the render size and frame rate chosen from the screen size and the two stored modes, then
// follows the size change through the frames in which it takes effect.
TEST_F(StartupTest, TheDisplayModesSetTheRenderSizeAndTheFrameRate) {
    struct Case {
        int32_t width, height;
        int32_t storedHD, storedHFR;  // 0: not stored; 1 on, 2 off (the store's bools)
        int32_t renderWidth, renderHeight, frameRate;
    };
    // The scaled rows use a factor of 0.85: 1440 x 2560 becomes 1224 x 2176, and 1080 x 1920
    // becomes 918 x 1632. The larger screen is scaled even with HD on, while the smaller one keeps
    // its full size unless HD is off. The last row turns the high frame rate off and so gets 30.
    const std::vector<Case> cases = {
        {1080, 1920, 0, 0, 1080, 1920, 60},
        {1440, 2560, 0, 0, 1224, 2176, 60},
        {1080, 1920, 2, 0, 918, 1632, 60},
        {1440, 2560, 1, 2, 1224, 2176, 30},
    };
    for (const Case& c : cases) {
        support::ProgramOptions options;
        options.screenWidth = c.width;
        options.screenHeight = c.height;
        program = std::make_unique<support::ProgramHarness>(options);
        // A zero writes nothing, which leaves the key absent and tests the default. Writing the 0
        // itself would test a stored value instead.
        if (c.storedHD)
            engine::PlayerPrefs::SetInt(ProjectApplication::HDModeKey, c.storedHD);
        if (c.storedHFR)
            engine::PlayerPrefs::SetInt(ProjectApplication::HFRModeKey, c.storedHFR);
        // The camera is made before Boot so that it already exists when the size change turns the
        // cameras off.
        engine::GameObject* cameraGo = engine::GameObject::Create("[Camera]");
        engine::Camera* camera = cameraGo->AddComponent<engine::Camera>();
        program->Boot();

        ProjectApplication* application = ProjectApplication::Instance();
        // Both 0 (not stored) and 1 count as on, so these two lines also fix the default of each
        // mode as on.
        EXPECT_EQ(application->IsHDMode(), c.storedHD != 2);
        EXPECT_EQ(application->IsHFRMode(), c.storedHFR != 2);
        EXPECT_EQ(engine::Application::targetFrameRate(), c.frameRate);
        // The chosen resolution is known as soon as Boot returns, a frame before the engine's
        // screen takes it over below.
        EXPECT_EQ(ScreenConst::CurrResolution().x, static_cast<float>(c.renderWidth));
        EXPECT_EQ(ScreenConst::CurrResolution().y, static_cast<float>(c.renderHeight));

        // The size is applied at the end of the first frame with the cameras off, which come back a frame later.
        program->StepFrames(1);
        EXPECT_EQ(engine::Screen::width(), c.renderWidth);
        EXPECT_EQ(engine::Screen::height(), c.renderHeight);
        EXPECT_TRUE(engine::Screen::fullScreen());
        EXPECT_FALSE(camera->enabled());
        program->StepFrames(1);
        EXPECT_TRUE(camera->enabled());
        program.reset();
    }
}

// Each setter must act at once, with no frame stepped in between: the rate, the timestep and the
// stored value are read straight after the call. Off is stored as 2, which keeps it apart from a
// key that was never written.
TEST_F(StartupTest, ChangingTheFrameRateModeAppliesAndStoresIt) {
    Start();
    ProjectApplication* application = ProjectApplication::Instance();
    application->SetIsHFRMode(false);
    EXPECT_FALSE(application->IsHFRMode());
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_FLOAT_EQ(AppConst::FrameRateTimestep, 1.0f / 30);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ProjectApplication::HFRModeKey), 2);
    application->SetIsHDMode(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ProjectApplication::HDModeKey), 2);
    // The start screen is 720 wide, so HD off gives 720 * 0.85 = 612. The cast to an integer comes
    // first because the size is cut to whole pixels.
    EXPECT_EQ(ScreenConst::CurrResolution().x, static_cast<float>(static_cast<int32_t>(720 * 0.85f)));
}

// Losing focus and entering a pause are sent through the App messages inside the engine's call.
// The two returns are posted to the main thread and wait for the next frame, so the test listens
// on both dispatchers.
TEST_F(StartupTest, FocusLostAndPauseBegunArriveAtOnceTheReturnsInTheNextFrame) {
    Start();
    ListenApp(AppMsg::App_Focus_False);
    ListenApp(AppMsg::App_Pause_True);
    ListenMainThread(MainThreadMsg::App_Focus_True);
    ListenMainThread(MainThreadMsg::App_Pause_False);
    program->StepFrames(1);

    program->Engine().SendApplicationFocus(false);
    EXPECT_EQ(HeardIds(), std::vector<std::string>{"App:2"});
    EXPECT_FALSE(std::any_cast<bool>(heard.back().payload));
    EXPECT_EQ(ProjectApplication::Instance()->LastFocusFlaseTime(), DateTimeMgr::Instance().GetServerCurrTimestamp());
    EXPECT_FALSE(ProjectApplication::Instance()->IsAppFocus());

    program->Engine().SendApplicationPause(true);
    EXPECT_EQ(HeardIds(), (std::vector<std::string>{"App:2", "App:3"}));
    EXPECT_TRUE(ProjectApplication::Instance()->IsAppPause());

    program->Engine().SendApplicationPause(false);
    program->Engine().SendApplicationFocus(true);
    // Still two messages: the returns have been posted, but no frame has run yet to deliver them.
    EXPECT_EQ(heard.size(), 2u);
    program->StepFrames(1);
    // The posted returns arrive in the order they were sent, the pause's end before the focus.
    // Each payload carries the new state, so the pause message holds false and the focus message
    // true.
    EXPECT_EQ(HeardIds(), (std::vector<std::string>{"App:2", "App:3", "MainThread:2", "MainThread:1"}));
    EXPECT_FALSE(std::any_cast<bool>(heard[2].payload));
    EXPECT_TRUE(std::any_cast<bool>(heard[3].payload));

    for (const char* line : {"[Application]OnApplicationFocus: False", "[Application]OnApplicationPause: True",
                             "[Application]OnApplicationPause: False", "[Application]OnApplicationFocus: True"})
        EXPECT_TRUE(program->Logged(line)) << line;
}

// The listener is added after the post but before the next frame. A message that had been queued
// would still reach it, so the empty list shows that listeners are looked for at the time of
// posting.
TEST_F(StartupTest, AReturnPostedWhileNobodyListensIsDropped) {
    Start();
    program->Engine().SendApplicationFocus(true);
    ListenMainThread(MainThreadMsg::App_Focus_True);
    program->StepFrames(2);
    EXPECT_TRUE(heard.empty());
}

TEST_F(StartupTest, HomeAndBackKeysPostOnlyOnAndroid) {
    for (const engine::RuntimePlatform platform :
         {engine::RuntimePlatform::Android, engine::RuntimePlatform::LinuxPlayer}) {
        // The program starts on its Android side; the keys are read against the platform of each frame.
        Start();
        engine::Application::SetPlatform(platform);
        heard.clear();
        ListenApp(AppMsg::KeyCode_Home);
        ListenApp(AppMsg::KeyCode_Escape);
        program->StepFrames(1);
        // Escape is injected before Home, yet Home is expected first below: the order comes from
        // how the application checks the keys, not from the order of the presses.
        engine::Input::InjectKeyDown(engine::KeyCode::Escape);
        engine::Input::InjectKeyDown(engine::KeyCode::Home);
        program->StepFrames(1);
        if (platform == engine::RuntimePlatform::Android) {
            EXPECT_EQ(HeardIds(), (std::vector<std::string>{"App:3000", "App:3001"}));
            EXPECT_LT(program->LineOf("[Application]OnClickAppHome"), program->LineOf("[Application]OnClickAppEscape"));
        } else {
            EXPECT_TRUE(heard.empty());
            // This text is the common beginning of both key log lines, so one check rules out
            // both.
            EXPECT_FALSE(program->Logged("[Application]OnClickApp"));
        }
        program.reset();
    }
}

// Follows a restart in two stages: what is left immediately after RestartGame, and what has been
// rebuilt three frames later. A running tween, extra roots and a reference to an old manager are
// set up first as witnesses.
TEST_F(StartupTest, ARestartKeepsExactlyTheFiveRootsAndStartsAgain) {
    Start();
    program->StepFrames(2);
    // The start-up made the tween runner's root; a running tween's completion never fires across the restart.
    ASSERT_NE(tween::Tweens::Root(), nullptr);
    EXPECT_EQ(tween::Tweens::Root()->name(), AppObjConst::TweenGoName);
    bool completed = false;
    float value = 0;
    tween::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)->OnComplete([&] {
        completed = true;
    });
    engine::GameObject::Create(AppObjConst::UIGoName);
    engine::GameObject* gamePlay = engine::GameObject::Create(AppObjConst::GamePlayGoName);
    // Being inactive and having a child must not save a root from the restart, so this one has
    // both.
    gamePlay->SetActive(false);
    engine::GameObject::Create("Child", gamePlay);
    // Keeps a reference to the old timer manager. It tests as false once that object is destroyed,
    // which is checked after the restart.
    const engine::Ref<TimerMgr> oldTimers = TimerMgr::Instance();

    GameMgr::Instance().RestartGame();
    EXPECT_EQ(program->RootNames(), (std::vector<std::string>{"[Launcher]", "[EngineEventSystem]", "[Application]",
                                                              "[EngineSingleton]", "[Tween]"}));
    EXPECT_TRUE(gamePlay->IsDestroyed());

    EXPECT_EQ(tween::Tweens::ActiveCount(), 0u);
    program->StepFrames(3);
    ProjectApplication* application = ProjectApplication::Instance();
    EXPECT_TRUE(application->IsRestart());
    EXPECT_EQ(application->RestartCount(), 1);
    // "[EngineSingleton]" stood before "[Tween]" above and now stands after it: the old root was
    // replaced by a new one, while the tween root stayed.
    EXPECT_EQ(
        program->RootNames(),
        (std::vector<std::string>{"[Launcher]", "[EngineEventSystem]", "[Application]", "[Tween]", "[EngineSingleton]",
                                  "[PlatformOS]", "[Channel]", "[Camera]", "[UI]", "[WorldSpace]", "IntersitalCD"}));
    for (const char* line :
         {"[GameMgr]RestartGame", "[Application]Restart", "[GameMgr]EnterMain", "[SceneMgr]Switch Scene To 0 Idx"})
        EXPECT_TRUE(program->Logged(line)) << line;
    // The managers were built again, in their order, under the new "[EngineSingleton]".
    EXPECT_FALSE(oldTimers);
    ASSERT_NE(TimerMgr::Instance(), nullptr);
    EXPECT_EQ(TimerMgr::Instance()->gameObject()->parent()->parent(), AppObjConst::EngineSingletonGo.Get());
    EXPECT_EQ(ManagerNames().size(), GlobalMgr::Instance().AllMgr().size());
    // The switch after the restart enters scene 0 of the new scene manager.
    ASSERT_NE(SceneMgr::Instance().GetCurrScene(), nullptr);
    EXPECT_EQ(SceneMgr::Instance().GetCurrScene()->SceneIdx(), 0);
    // One second is twice the tween's half second, so a tween that had survived the restart would
    // have finished by now, with value at 1 and completed set.
    program->StepSeconds(1);
    EXPECT_FALSE(completed);
    EXPECT_LT(value, 1.0f);
}

// Hide requests that are delayed merge into one message, while delayed progress requests each keep
// their own. Requests without a delay are sent inside the call.
TEST_F(StartupTest, DelayedLoadingRequestsFollowTheirTimers) {
    Start();
    program->StepSeconds(0.5);  // the main scene's loading steps have announced themselves and wait for the login
    ListenApp(AppMsg::UI_HideLoadingUI);
    ListenApp(AppMsg::UI_SetLoadingUIProgress);
    ListenApp(AppMsg::UI_LoadingUIProgressComplete);
    program->StepFrames(1);

    // Two requests 0.25 seconds apart must give a single message. Nothing may come by 0.65 seconds
    // after the first request, and the message must be there by 0.8, which is 0.4 to 0.55 seconds
    // after the second.
    App::HideLoadingUI(true);
    program->StepSeconds(0.25);
    App::HideLoadingUI(true);
    program->StepSeconds(0.4);
    EXPECT_TRUE(heard.empty());
    program->StepSeconds(0.15);
    EXPECT_EQ(HeardIds(), std::vector<std::string>{"App:201"});

    heard.clear();
    // The second value must not replace the first: both 40 and 60 arrive, in the order of the
    // calls.
    App::SetLoadingUIProgress(40, true);
    App::SetLoadingUIProgress(60, true);
    EXPECT_TRUE(heard.empty());
    program->StepSeconds(0.05);
    ASSERT_EQ(HeardIds(), (std::vector<std::string>{"App:203", "App:203"}));
    EXPECT_EQ(std::any_cast<int32_t>(heard[0].payload), 40);
    EXPECT_EQ(std::any_cast<int32_t>(heard[1].payload), 60);

    heard.clear();
    // No frame is stepped before the check, so all three must have been sent by the time the calls
    // return. Completion carries 100 as its payload, with or without a delay.
    App::SetLoadingUIProgress(37, false);
    App::SetLoadingUIProgressComplete(false);
    App::HideLoadingUI(false);
    ASSERT_EQ(HeardIds(), (std::vector<std::string>{"App:203", "App:204", "App:201"}));
    EXPECT_EQ(std::any_cast<int32_t>(heard[1].payload), 100);
    heard.clear();
    App::SetLoadingUIProgressComplete(true);
    program->StepSeconds(0.05);
    ASSERT_EQ(HeardIds(), std::vector<std::string>{"App:204"});
    EXPECT_EQ(std::any_cast<int32_t>(heard[0].payload), 100);
}

}  // namespace
}  // namespace startup_test
