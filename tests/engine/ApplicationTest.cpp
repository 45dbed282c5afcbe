// Application events, quit order, input, settings and the frame order seen through hooks.
#include "platform/engine/Application.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/MainThreadExecutor.h"
#include "platform/engine/RealTimeDriver.h"
#include "platform/engine/Screen.h"
#include "tests/engine/CoreFixture.h"

namespace engine_test {
namespace {

using engine::Application;
using engine::FramePhase;
using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using Record = std::vector<std::string>;

// Steps the engine with Tick and compares the callbacks and hooks it runs, in order, with an
// expected list. Recorders and hooks append to the shared list r, which is usually cleared after
// the setup so that only the frames under test are compared. Quit requests, injected input and
// posted work wait for the next Tick, so some tests look both before and after it. The settings
// behind Application and Screen are reached through static calls, yet a new engine starts them
// from their defaults.
TEST_F(CoreTest, QuitRunsAtTheEndOfTheFrameThenEverythingIsDestroyed) {
    // "App" is created first, as the application object is; singletons come later.
    struct App : QuietRecorder {
        GameObject* managers = nullptr;
        // The base call comes first so that App.Quit is recorded before the managers are
        // destroyed.
        void OnApplicationQuit() override {
            QuietRecorder::OnApplicationQuit();
            engine::Destroy(managers);  // the application closes its managers while hearing quit
        }
    };
    GameObject* managers = GameObject::Create("[Manager]");
    auto* app = AddRecorder<App>(GameObject::Create("App"), &r);
    app->managers = managers;
    // The managers' destruction is carried out while quit is being delivered, so Mgr records
    // OnDisable and OnDestroy first and its own Quit after them.
    AddRecorder<QuietRecorder>(GameObject::Create("Mgr", managers), &r);
    GameObject* hidden = GameObject::Create("Hidden");
    AddRecorder<QuietRecorder>(hidden, &r);
    // Hidden was active when its recorder was added and is switched off here. It therefore hears
    // neither quit nor a second OnDisable, only OnDestroy.
    hidden->SetActive(false);
    // Gets the callbacks of creation and the first frame out of the way; they are then cleared
    // from the list.
    engine->Tick(0.02f);
    r.clear();

    Application::Quit();
    // Quit only leaves a request; the frame that follows carries it out.
    EXPECT_TRUE(engine->IsQuitRequested());
    EXPECT_FALSE(engine->HasQuit());
    engine->Tick(0.02f);
    EXPECT_TRUE(engine->HasQuit());
    EXPECT_EQ(r, (Record{"App.Quit", "Mgr.OnDisable", "Mgr.OnDestroy", "Mgr.Quit", "App.OnDisable", "App.OnDestroy",
                         "Hidden.OnDestroy"}));
    EXPECT_TRUE(GameObject::RootObjects().empty());
    EXPECT_EQ(engine->LiveObjectCount(), 0u);
    r.clear();
    // Neither a further frame nor the engine's own destruction may reach the destroyed behaviours
    // again.
    engine->Tick(0.02f);
    engine.reset();
    EXPECT_TRUE(r.empty());
}

TEST_F(CoreTest, FocusAndPauseReachActiveBehavioursInCreationOrder) {
    AddRecorder<QuietRecorder>(GameObject::Create("A"), &r);
    GameObject* off = GameObject::Create("Off");
    AddRecorder<QuietRecorder>(off, &r);
    off->SetActive(false);
    AddRecorder<QuietRecorder>(GameObject::Create("B"), &r);
    r.clear();
    // Delivered at once, without a Tick. Off sits between A and B in creation order and is passed
    // over because it is inactive.
    engine->SendApplicationFocus(false);
    engine->SendApplicationPause(true);
    EXPECT_EQ(r, (Record{"A.Focus(false)", "B.Focus(false)", "A.Pause(true)", "B.Pause(true)"}));
    EXPECT_FALSE(Application::isFocused());
    EXPECT_TRUE(Application::isPaused());
}

TEST_F(CoreTest, InjectedKeysAndTouchesLastOneFrame) {
    struct Reader : engine::Behaviour {
        Record* r = nullptr;
        void Update() override {
            if (Input::GetKeyDown(KeyCode::Home))
                r->push_back("Home");
            if (Input::GetKeyDown(KeyCode::Escape))
                r->push_back("Escape");
            if (Input::GetKey(KeyCode::Escape))
                r->push_back("Escape held");
            for (const engine::Touch& t : Input::touches())
                r->push_back("touch " + std::to_string(t.fingerId));
        }
    };
    // The pointer is set before the first Tick, and Update, which uses it, runs only inside one.
    GameObject::Create("R")->AddComponent<Reader>()->r = &r;
    Input::InjectKeyDown(KeyCode::Home);
    Input::InjectKeyDown(KeyCode::Escape);
    engine::Touch touch;
    touch.fingerId = 3;
    Input::InjectTouch(touch);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Home));  // not before the next frame
    engine->Tick(0.02f);
    // The order comes from the checks in Update, not from the order of injection.
    EXPECT_EQ(r, (Record{"Home", "Escape", "Escape held", "touch 3"}));
    // The press is already over once its frame has ended.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Home));
    r.clear();
    engine->Tick(0.02f);
    // The down event and the touch are gone after one frame, but a key counts as held until its
    // release is injected.
    EXPECT_EQ(r, (Record{"Escape held"}));
    Input::InjectKeyUp(KeyCode::Escape);
    r.clear();
    engine->Tick(0.02f);
    EXPECT_TRUE(r.empty());
}

TEST_F(CoreTest, HooksAndTheExecutorRunAtTheirPlaceInTheFrame) {
    AddRecorder<>(GameObject::Create("B"), &r);
    // Runs the first-frame callbacks beforehand, so that B adds just its Update and LateUpdate to
    // the list below.
    engine->Tick(0.001f);
    r.clear();
    // Listed in the exact reverse of the frame order, so the test can pass only if hooks are
    // sorted by phase and not by registration.
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::EndOfFrame, "hook.EndOfFrame"}, {FramePhase::Tweens, "hook.Tweens"},
        {FramePhase::LateUpdate, "hook.LateUpdate"}, {FramePhase::MainThread, "hook.MainThread"},
        {FramePhase::Routines, "hook.Routines"},     {FramePhase::Update, "hook.Update"},
        {FramePhase::Input, "hook.Input"},
    };
    for (auto& [phase, text] : phases) {
        // The text is copied into the closure, which outlives the loop.
        engine->AddFrameHook(phase, [this, t = std::string(text)] { r.push_back(t); });
    }
    // A hook that throws is logged and the frame goes on, as the later entries in the list show.
    // The returned handle is kept to remove it afterwards.
    auto failing = engine->AddFrameHook(FramePhase::Update, [] { throw std::runtime_error("hook failed"); });
    engine->GetMainThreadExecutor().Post([this] { r.push_back("posted"); });
    engine->Tick(0.001f);
    // Within a phase the engine's own work comes before the hooks: B.Update before hook.Update,
    // and the posted task before hook.MainThread.
    EXPECT_EQ(r, (Record{"hook.Input", "B.Update", "hook.Update", "hook.Routines", "posted", "hook.MainThread",
                         "B.LateUpdate", "hook.LateUpdate", "hook.Tweens", "hook.EndOfFrame"}));
    EXPECT_TRUE(Logged("hook failed"));
    engine->RemoveFrameHook(failing);
    // Without this the message from the earlier frame would still be found and the check after the
    // removal would fail.
    engine::Debug::ClearCaptured();
    engine->Tick(0.001f);
    EXPECT_FALSE(Logged("hook failed"));
}

TEST_F(CoreTest, SettingsAreRecordedAndCamerasListed) {
    EXPECT_EQ(Application::platform(), engine::RuntimePlatform::LinuxPlayer);
    Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    Application::SetTargetFrameRate(30);
    Application::SetRunInBackground(true);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    engine::QualitySettings::SetVSyncCount(0);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_TRUE(Application::runInBackground());
    // NeverSleep is stored as -1.
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
    EXPECT_EQ(engine::Screen::width(), 720);
    engine::Screen::SetResolution(918, 1632, true);
    EXPECT_EQ(engine::Screen::width(), 918);
    EXPECT_EQ(engine::Screen::height(), 1632);
    EXPECT_EQ(engine::Screen::ResolutionChangeCount(), 1);

    GameObject* main = GameObject::Create("MainCamera");
    main->SetTag("MainCamera");
    auto* a = main->AddComponent<engine::Camera>();
    auto* b = GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::AllCameras(), (std::vector<engine::Camera*>{a, b}));
    // The main camera is the one tagged MainCamera.
    EXPECT_EQ(engine::Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(engine::Camera::AllCameras(), (std::vector<engine::Camera*>{b}));
    // Once disabled, the tagged camera leaves the list and is no longer main; UICamera has no such
    // tag and doesn't take its place.
    EXPECT_EQ(engine::Camera::main(), nullptr);

    // A new engine starts from the defaults again.
    engine.reset();
    // The old engine is destroyed before this line. Assigning straight over it would build the new
    // one while the old one still existed.
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{});
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(engine::Screen::width(), 720);
}

TEST_F(CoreTest, RealTimeDriverStopsAfterItsFrameLimitWithAQuit) {
    AddRecorder<QuietRecorder>(GameObject::Create("A"), &r);
    // A high rate keeps the paced run short: at 1000 frames a second, three frames take about 3
    // ms.
    Application::SetTargetFrameRate(1000);
    engine::RealTimeDriver driver(*engine, engine::RealTimeDriverOptions{3});
    EXPECT_EQ(driver.Run(), 3);
    EXPECT_TRUE(engine->HasQuit());
    // The quit was carried out inside Run, so the objects are already destroyed when it returns.
    EXPECT_EQ(r.back(), "A.OnDestroy");
}

}  // namespace
}  // namespace engine_test
