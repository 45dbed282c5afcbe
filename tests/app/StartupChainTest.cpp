// The start-up chain as a whole, from the engine's load hook on the headless engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel/AndroidChannelCBApi.h"
#include "framework/app/AppConst.h"
#include "framework/app/AppObjConst.h"
#include "framework/app/FApplication.h"
#include "framework/launcher/AppProjectInfo_Frame.h"
#include "framework/launcher/EngineEventSystem.h"
#include "framework/launcher/EngineLauncher.h"
#include "framework/launcher/EntryPoints.h"
#include "framework/launcher/LauncherConst.h"
#include "framework/mgr/GlobalMgr.h"
#include "framework/scene/SceneMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"
#include "rewards/config/AdsConfig.h"
#include "rewards/config/RwConfig.h"
#include "server/NetConst.h"
#include "services/codec/EncryptConst.h"
#include "services/res/LoadPipelineMgr.h"
#include "services/res/ResMgr.h"
#include "tests/app/StartupFixture.h"

namespace startup_test {
namespace {

// Compares a booted program's log, object roots and registries with what the start-up chain should
// leave behind. No frame is stepped, so everything checked here must have happened inside Boot.
TEST_F(StartupTest, TheChainLogsItsStepsInOrderAndEndsWithTheRewardConfiguration) {
    Start();
    const std::vector<std::string> expected = {
        "[EngineLauncher]InitAssistSetting LogsViewerReporter numOfCircleToShow:10",
        "[EngineLauncher]Awake Time:0",
        "[PreApp]InitEngineEventSystem",
        "[EngineEventSystem]Init",
        "[EngineLauncher]ParseAppInfo Time:0",
        "[AppMain]Main Time:0",
        "[Application]Init",
        "[Application]Enable",
        "[GlobalMgr]StartUp Start",
        "[GlobalMgr]StartUp End",
        "[Application]StartUpGameMain",
        "[GameMgr]InitialMain",
    };
    const std::vector<std::string> log = program->Log();
    size_t at = 0;
    for (const std::string& line : expected) {
        // Walks the log once with a single cursor, so other lines may stand between the expected
        // ones but their order must hold. If a line is missing, the cursor runs to the end and the
        // assertion names that line.
        while (at < log.size() && log[at] != line)
            ++at;
        ASSERT_LT(at, log.size()) << "missing or out of order: " << line;
        // Moves past the match, so that one log line cannot satisfy two expected entries.
        ++at;
    }

    // All of it ran inside the load hook, before the first frame; the reward layer's configuration came last.
    EXPECT_EQ(engine::Time::FrameCount(), 0);
    ASSERT_NE(RwConfig::customConfig, nullptr);
    EXPECT_TRUE(RwConfig::customConfig->canUpdate);
    EXPECT_EQ(AdsConfig::InterstitialAd_GameBack, "interstitial_game_back");
    EXPECT_EQ(AdsConfig::VideoAd_IndexReward, "INDEX_REWARD");

    // The tween runner's root comes from the plug-in set-up, after the channel; the cameras, the UI root and the
    // world-space root from their managers' Init; the interstitial cool-down from the channel manager's StartUp.
    EXPECT_EQ(program->RootNames(),
              (std::vector<std::string>{"[Launcher]", "[EngineEventSystem]", "[Application]", "[EngineSingleton]",
                                        "[PlatformOS]", "[Channel]", "[Tween]", "[Camera]", "[UI]", "[WorldSpace]",
                                        "IntersitalCD"}));
    // These two must stop the test when null, because both instances are dereferenced below.
    ASSERT_NE(EngineLauncher::Instance, nullptr);
    ASSERT_NE(EngineEventSystem::Instance, nullptr);
    EngineEventSystem& events = *EngineEventSystem::Instance;
    ASSERT_TRUE(events.eventObj);
    EXPECT_EQ(events.eventObj->parent(), events.gameObject());
    EXPECT_TRUE(events.eventSystem);
    EXPECT_TRUE(events.inputModule);
    EXPECT_TRUE(engine::GameObject::Find("[Launcher]")->IsDontDestroyOnLoad());
    EXPECT_TRUE(engine::GameObject::Find("[EngineEventSystem]")->IsDontDestroyOnLoad());
    EXPECT_TRUE(engine::GameObject::Find("[Application]")->IsDontDestroyOnLoad());

    // The overlay hangs under the launcher; the debug channel kept its gesture count at 10.
    ASSERT_TRUE(EngineLauncher::Reporter);
    // Going through the parent shows that the overlay is part of the launcher's own tree; it
    // therefore does not appear in the list of roots above.
    EXPECT_EQ(EngineLauncher::Reporter->gameObject()->parent(), EngineLauncher::Instance->gameObject());
    EXPECT_TRUE(EngineLauncher::Reporter->gameObject()->activeInHierarchy());
    EXPECT_EQ(EngineLauncher::Reporter->numOfCircleToShow, 10);

    // The first entry asks for scene 0, the main scene.
    EXPECT_TRUE(program->Logged("[SceneMgr]Start To Init Main Scene 0 Idx"));
    EXPECT_FALSE(program->Logged("[SceneMgr]No Have This Scene: 0"));
    ASSERT_NE(SceneMgr::Instance().GetCurrScene(), nullptr);
    EXPECT_EQ(SceneMgr::Instance().GetCurrScene()->SceneIdx(), 0);
    // The registration steps ran in place: the scenes built so far and the six permanent shaders.
    ASSERT_NE(SceneMgr::Instance().GetScene(1), nullptr);
    // Paths are collected in the order the manager returns them, so the comparison below checks
    // their order and number as well as their names.
    std::vector<std::string> permanent;
    for (const auto& [path, type] : ResMgr::Instance().GetPermanentAssets()) {
        EXPECT_EQ(type, UAssetType::Shader);
        permanent.push_back(path);
    }
    EXPECT_EQ(permanent, (std::vector<std::string>{"Shader/UI/BitmapFont", "Shader/UI/Image", "Shader/UI/Text",
                                                   "Shader/UI/BlurFilter", "Shader/Skeleton/GrabWorld",
                                                   "Shader/Skeleton/GrabUI"}));
    // Being registered does not prove that a path can be loaded, so each one is also fetched.
    for (const std::string& path : permanent)
        EXPECT_NE(ResMgr::Instance().SyncLoadShader(path), nullptr) << path;
    EXPECT_EQ(LoadPipelineMgr::Instance().FrameMaxLoadCount(), 5);
}

TEST_F(StartupTest, TheProductConstantsAreWrittenFromTheSettingsAndTheSecretsAreNeverLogged) {
    // The settings given to one start and the values expected from it. There is a single crashId
    // for both platforms, which is why the second case sets the Android and the iOS id to the same
    // text.
    struct Case {
        std::map<std::string, std::string> settings;
        std::string key, vector, host, domain, crashId;
    };
    // The first case gives no settings and so expects the built-in values; the second overrides
    // each of them. The domain is the host without its port: "play.example.org:9443" gives
    // "play.example.org".
    const std::vector<Case> cases = {
        {{}, "Qw7rTb3mNx8pLc2v", "Hd4sWq9zRk1yVf6g", "127.0.0.1:8443", "127.0.0.1", "4be07c13fa"},
        {{{"AESKey", "0123456789abcdef"},
          {"AESIVector", "fedcba9876543210"},
          {"ServerHost", "play.example.org:9443"},
          {"BuglyAppIDForAndroid", "00ff00ff00"},
          {"BuglyAppIDForiOS", "00ff00ff00"}},
         "0123456789abcdef",
         "fedcba9876543210",
         "play.example.org:9443",
         "play.example.org",
         "00ff00ff00"},
    };
    // The constants are static and survive from one pass to the next. Running the defaults first
    // and the overrides second shows that each start writes them anew instead of keeping earlier
    // values.
    for (const Case& c : cases) {
        support::ProgramOptions options;
        options.settings = c.settings;
        Start(options);
        EXPECT_EQ(EncryptConst::AES_Key, c.key);
        EXPECT_EQ(EncryptConst::AES_IVector, c.vector);
        EXPECT_EQ(AppProjectInfo_Frame::AESKey, c.key);
        EXPECT_EQ(AppProjectInfo_Frame::AESIVector, c.vector);
        EXPECT_EQ(AppProjectInfo_Frame::AppName, "glimwick");
        EXPECT_EQ(AppProjectInfo_Frame::PackageName, "com.quorvel.glimwick");
        EXPECT_EQ(AppProjectInfo_Frame::SDKApiPrefix, "glimwick");
        EXPECT_EQ(AppProjectInfo_Frame::Domain, c.domain);
        EXPECT_EQ(AppProjectInfo_Frame::BuglyAppIDForAndroid, c.crashId);
        EXPECT_EQ(AppProjectInfo_Frame::BuglyAppIDForiOS, c.crashId);
        EXPECT_EQ(AppProjectInfo_Frame::WebSocketUrl, "wss://" + c.host + "/8006/");
        EXPECT_EQ(AppProjectInfo_Frame::WebSocketTestUrl, "wss://" + c.host + "/8056/");
        EXPECT_EQ(NetConst::WebSocketReleaseUrl, "wss://" + c.host + "/8006/");
        EXPECT_EQ(NetConst::WebSocketTestUrl, "wss://" + c.host + "/8056/");
        // The debug channel makes this a LocalDebug build, which connects to the test address.
        EXPECT_EQ(NetConst::WebSocketUrl, NetConst::WebSocketTestUrl);
        EXPECT_EQ(AppConst::PackageName, "com.quorvel.glimwick");
        EXPECT_EQ(AppConst::ConfigInternalVersion, "20200624170446");
        EXPECT_EQ(AndroidChannelCBApi::ApiPrefix, "glimwick");
        // Searches every line for the key and the vector as substrings, so a value embedded in a
        // longer message is found too. The log belongs to the harness and has to be read before
        // the reset below.
        for (const std::string& line : program->Log()) {
            EXPECT_EQ(line.find(c.key), std::string::npos) << line;
            EXPECT_EQ(line.find(c.vector), std::string::npos) << line;
        }
        // Ends this program before the next is built. Start alone would construct the new harness
        // first and destroy the old one on assignment, leaving two alive at once.
        program.reset();
    }
}

// Covers three kinds of bad text: one that is not JSON, one without BundleVersionCode, and one
// with a string where ChannelType should be a number. Each must make Boot throw after the event
// system is up but before the facts are reported as parsed.
TEST_F(StartupTest, ABadApplicationFactsResourceStopsStartUpBeforeTheMainEntry) {
    const std::vector<std::string> bad = {
        "{ not json",
        R"({"AppName": "glimwick", "ChannelType": 0, "IsRelease": false})",
        R"({"ChannelType": "zero", "IsRelease": false, "BundleVersionCode": 1})",
    };
    for (const std::string& text : bad) {
        support::ProgramOptions options;
        options.assetFiles = {{"Preset/VersionMgr/AppInfo.json", text}};
        // Built by hand rather than through Start, so that the expected exception can come from
        // Boot alone and not from the construction.
        program = std::make_unique<support::ProgramHarness>(options);
        EXPECT_THROW(program->Boot(), std::exception) << text;
        EXPECT_TRUE(program->Logged("[EngineEventSystem]Init"));
        EXPECT_FALSE(program->Logged("[EngineLauncher]ParseAppInfo")) << text;
        EXPECT_FALSE(program->Logged("[AppMain]Main")) << text;
        EXPECT_EQ(engine::GameObject::Find("[Application]"), nullptr);
        // The reward configuration is the last link of the chain, so it must still be unset when
        // the chain breaks this early.
        EXPECT_EQ(RwConfig::customConfig, nullptr);
        // As in the settings test, the old program has to be gone before the next pass constructs
        // another.
        program.reset();
    }
}

TEST_F(StartupTest, TheMainEntryIsFoundOnlyByItsNames) {
    // The lookup needs the full type name and the exact case: "main" and the name without
    // "ProjectApp." both find nothing.
    EXPECT_NE(EntryPoints::Find("ProjectApp.AppMain", "Main"), nullptr);
    EXPECT_EQ(EntryPoints::Find("ProjectApp.AppMain", "main"), nullptr);
    EXPECT_EQ(EntryPoints::Find("AppMain", "Main"), nullptr);

    program = std::make_unique<support::ProgramHarness>();
    // Boot is not called here. The test clears the entry and creates the launcher object itself,
    // which keeps the failure within the one call below.
    EngineLauncher::EnterAppMainFunc = nullptr;
    // Without a main entry the launcher's wake step fails once the facts are read; nothing starts.
    engine::GameObject* go = engine::GameObject::Create("[Launcher]");
    // Adding the component runs its wake step in place, so the exception comes straight out of
    // AddComponent.
    EXPECT_THROW(go->AddComponent<EngineLauncher>(), runtime::InvalidOperationException);
    EXPECT_TRUE(program->Logged("[EngineLauncher]ParseAppInfo Time:0"));
    EXPECT_FALSE(program->Logged("[AppMain]Main"));
    EXPECT_EQ(engine::GameObject::Find("[Application]"), nullptr);
}

TEST_F(StartupTest, WithTheOverlaySwitchedOffNoOverlayExists) {
    program = std::make_unique<support::ProgramHarness>();
    // Has to be set before Boot, because the launcher decides about the overlay while it wakes.
    LauncherConst::IsShowLogsViewerReporter = false;
    program->Boot();
    EXPECT_FALSE(EngineLauncher::Reporter);
    // Searching the launcher's children shows that no overlay component was made, and not merely
    // that the static Reporter was left empty.
    EXPECT_EQ(EngineLauncher::Instance->GetComponentInChildren<native::LogsViewerReporter>(true), nullptr);
    EXPECT_FALSE(program->Logged("[EngineLauncher]InitAssistSetting"));
    EXPECT_TRUE(program->Logged("[EngineLauncher]Awake Time:0"));
}

TEST_F(StartupTest, TheEnginesEndRunsTheQuitPath) {
    Start();
    // Listens after the boot and before the quit. The exact comparison below means that the
    // message must arrive once, with nothing else recorded.
    ListenApp(AppMsg::App_Quit);
    program->StepFrames(3);
    program->Quit();
    EXPECT_TRUE(program->Engine().HasQuit());
    EXPECT_TRUE(program->Logged("[Application]OnApplicationQuit"));
    EXPECT_EQ(HeardIds(), std::vector<std::string>{"App:1"});
    EXPECT_TRUE(FApplication::IsAppQuit);
    // The managers were disposed and their registry dropped.
    EXPECT_FALSE(GlobalMgr::HasInstance());
}

}  // namespace
}  // namespace startup_test
