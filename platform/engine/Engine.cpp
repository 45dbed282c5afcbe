/*
 * Builds the engine's services, runs them frame by frame and takes them down again, with g_current
 * marking the one live instance. Tick walks behaviours_ by index because a callback may append to
 * it, and a destroyed behaviour leaves a null slot that stays until ReleaseDestroyed compacts the
 * list. Callbacks run through Guarded, so an exception ends that one call and not the frame. Scene
 * loads, delayed destroys, hook removals and quitting are recorded as requests and carried out
 * late in Tick, when the phases that walk the lists are over.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DataFolders.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Gui.h"
#include "platform/engine/Input.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/MainThreadExecutor.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Clock.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

// An engine made without a data folder (benchmarks, small tests) gets a fresh one that it removes again.
std::string MakeTemporaryDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glimwick-engine-XXXXXX").string();
    // mkdtemp replaces the X characters inside pattern itself, so afterwards the string holds the
    // real path.
    if (!mkdtemp(pattern.data()))
        throw runtime::IOException("Cannot create a temporary data folder");
    return pattern;
}
}  // namespace

// The template body is in this source file, so EngineObjects.cpp has its own twin, Step.
template <typename F>
void Engine::Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("[Engine]A frame step ended with an exception that is not a std::exception");
    }
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    // This check stands outside the try block: a refused second engine must not clear the pointer
    // of the first.
    if (g_current)
        throw runtime::InvalidOperationException("Another Engine is running; only one may exist at a time.");
    g_current = this;
    try {
        if (options_.dataDir.empty()) {
            options_.dataDir = MakeTemporaryDataDir();
            ownsDataDir_ = true;
        }
        // These facades are static and would otherwise carry the state of an earlier engine into
        // this one.
        Time::Reset();
        Input::Reset();
        Application::Reset(options_.platform);
        Screen::Reset(options_.screenWidth, options_.screenHeight);
        QualitySettings::Reset();
        Gui::Reset();
        ShaderWarmup::Reset();
        routines_ = std::make_unique<RoutineScheduler>();
        folders_ = std::make_unique<DataFolders>(options_.dataDir, options_.temporaryDir, options_.assetsDir);
        // The path comes from folders_, which must therefore be built first.
        prefs_ = std::make_unique<KeyValueStore>(folders_->PersistentDataPath() + "/prefs.sqlite");
        resources_ = std::make_unique<ResourceStore>(options_.assetsDir, options_.generatedAssetsDir);
        executor_ = std::make_unique<MainThreadExecutor>();
        // The runtime's dates read the engine's clock, so a set clock moves them too.
        runtime::Clock::SetSource([] { return Clock::NowUnixMs(); });
    } catch (...) {
        // No destructor runs for an object whose constructor threw, so without this line every
        // later Engine would be refused.
        g_current = nullptr;
        throw;
    }
}

Engine::~Engine() {
    if (!hasQuit_)
        DestroyEverything();
    routines_->StopAll();
    // Hooks go while the services still exist, since destroying a hook also destroys whatever it
    // captured.
    hooks_.clear();
    executor_.reset();
    resources_.reset();
    prefs_.reset();
    routines_.reset();
    if (ownsDataDir_) {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(options_.dataDir, ignored);
    }
    runtime::Clock::SetSource({});
    Clock::UseSystemClock();
    // Cleared last, so Current() still answers while objects and services are being torn down.
    g_current = nullptr;
}

Engine* Engine::Current() {
    return g_current;
}

Engine& Engine::Require() {
    if (!g_current)
        throw runtime::InvalidOperationException("No Engine is running.");
    return *g_current;
}

KeyValueStore& Engine::GetKeyValueStore() {
    return *prefs_;
}
ResourceStore& Engine::GetResourceStore() {
    return *resources_;
}
const DataFolders& Engine::GetDataFolders() const {
    return *folders_;
}
MainThreadExecutor& Engine::GetMainThreadExecutor() {
    return *executor_;
}

// Counts filled slots: a destroyed object still counts until it is released, while a destroyed
// behaviour drops out of BehaviourCount at once because DestroyBehaviour nulls its slot.
size_t Engine::LiveObjectCount() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](GameObject* go) { return go; }));
}

size_t Engine::BehaviourCount() const {
    return static_cast<size_t>(std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b; }));
}

bool Engine::IsQuitRequested() const {
    return Application::IsQuitRequested();
}

// Ids count up from 1 and are not reused, so a stale id matches nothing. A hook added for the
// phase that is now running still runs in the same pass, because RunHooks reads the size again at
// each turn.
Engine::FrameHookId Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    FrameHookId id = nextHookId_++;
    hooks_.push_back(Hook{id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(FrameHookId id) {
    for (Hook& h : hooks_) {
        if (h.id == id) {
            // The hook is marked, not erased, since it may be removing itself: erasing would
            // destroy the function while it runs and shift the indices RunHooks uses. Tick erases
            // it at the end of the frame.
            h.removed = true;
            hooksDirty_ = true;
        }
    }
}

void Engine::RunHooks(FramePhase phase) {
    // A deque keeps its elements in place when hooks add hooks.
    for (size_t i = 0; i < hooks_.size(); ++i) {
        Hook& h = hooks_[i];
        if (h.phase == phase && !h.removed)
            Guarded([&] { h.fn(); });
    }
}

RoutineHandle Engine::StartRoutine(Routine routine) {
    return routines_->Start(nullptr, std::move(routine));
}

void Engine::StopRoutine(const RoutineHandle& handle) {
    if (handle)
        routines_->Stop(handle.Core());
}

void Engine::StartPending() {
    // The count includes inactive behaviours that still wait for their Start, so a nonzero value
    // means that a scan is needed, not that a Start will run.
    if (pendingStarts_ == 0)
        return;
    // Behaviours added by a Start call begin in the next frame.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || b->started_ || !b->running_)
            continue;
        // Both updates come before the call. A Start that throws is not tried again, and a
        // behaviour destroyed inside its own Start is not subtracted a second time by
        // DestroyBehaviour.
        b->started_ = true;
        pendingStarts_--;
        Guarded([&] { b->Start(); });
    }
}

void Engine::FixedSteps() {
    const double step = Time::FixedDeltaTime();
    const double now = Time::GameTimeAsDouble();
    // Caps the steps of one frame, with at least one allowed: a maximum delta of 0.25 and a step
    // of 0.1 give ceil(2.5) = 3.
    const int maxSteps = std::max(1, static_cast<int>(std::ceil(Time::MaximumDeltaTime() / step)));
    int steps = 0;
    // With a step of 0.02, fixedTime_ at 1.00 and now at 1.05, steps run at 1.02 and 1.04, and the
    // remaining 0.01 carries over to the next frame. The 1e-9 keeps rounding in the repeated sums
    // from delaying a step that is due.
    while (fixedTime_ + step <= now + 1e-9) {
        if (steps == maxSteps) {
            // Too far behind: drop the backlog rather than stall the frame.
            fixedTime_ = now;
            Time::SetFixedTime(fixedTime_);
            break;
        }
        fixedTime_ += step;
        Time::SetFixedTime(fixedTime_);
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->running_ && b->started_)
                Guarded([&] { b->FixedUpdate(); });
        }
        routines_->ResumeFixedStep();
        RunHooks(FramePhase::FixedUpdate);
        steps++;
    }
}

void Engine::LoadPendingScene() {
    // The request is taken out before any callback runs, so one stored during the load survives
    // until the end of the next frame.
    PendingScene scene = std::move(*pendingScene_);
    pendingScene_.reset();
    // A copy, because each destroy erases its root from roots_. The IsDestroyed test below covers
    // roots that an earlier root's callbacks have already destroyed.
    const std::vector<Transform*> roots = roots_;
    for (Transform* root : roots) {
        GameObject* go = root->gameObject();
        if (!go->IsDestroyed() && !go->IsDontDestroyOnLoad())
            Guarded([&] { DestroyObject(go); });
    }
    for (const auto& root : scene.roots)
        Guarded([&] { InstantiateNamed(*root); });
    activeScene_ = std::move(scene.name);
}

void Engine::Tick(float dt) {
    if (hasQuit_)
        return;
    if (inTick_)
        throw runtime::InvalidOperationException("Engine::Tick was called from inside a frame.");
    inTick_ = true;
    Time::BeginFrame(dt);
    // Needs the delta that Time::BeginFrame has just set.
    Clock::AdvanceSeconds(Time::UnscaledDeltaTime());
    routines_->BeginFrame();

    Input::BeginFrame();
    RunHooks(FramePhase::Input);

    StartPending();
    FixedSteps();

    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->running_ && b->started_)
            Guarded([&] { b->Update(); });
    }
    RunHooks(FramePhase::Update);

    routines_->ResumeDue();
    RunHooks(FramePhase::Routines);

    Guarded([&] { executor_->Poll(); });
    Guarded([&] { resources_->Poll(); });
    RunHooks(FramePhase::MainThread);

    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->running_ && b->started_)
            Guarded([&] { b->LateUpdate(); });
    }
    RunHooks(FramePhase::LateUpdate);

    RunHooks(FramePhase::Tweens);
    Guarded([&] { Gui::Step(); });

    routines_->ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    if (pendingScene_)
        LoadPendingScene();

    if (!timedDestroys_.empty()) {
        const double now = Time::GameTimeAsDouble();
        std::vector<TimedDestroy> due;
        // Due entries move to a separate list before anything is destroyed, because an OnDestroy
        // may schedule another delayed destroy and so change timedDestroys_. Entries whose object
        // is gone are dropped.
        std::erase_if(timedDestroys_, [&](TimedDestroy& t) {
            if (!t.object)
                return true;
            if (t.due > now + kTimeTolerance)
                return false;
            due.push_back(std::move(t));
            return true;
        });
        for (TimedDestroy& t : due)
            Guarded([&] { DestroyObject(t.object.Get()); });
    }
    // Runs after the scene change and the delayed destroys, so what they destroyed is released in
    // this same frame.
    ReleaseDestroyed();
    if (hooksDirty_) {
        hooksDirty_ = false;
        std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
    }
    Input::EndFrame();
    routines_->EndFrame();
    inTick_ = false;

    if (Application::IsQuitRequested())
        RunQuit();
}

void Engine::SendApplicationFocus(bool hasFocus) {
    Application::SetFocused(hasFocus);
    // Behaviours added by a handler are not told, as n is fixed here. The second bound is needed
    // because DestroyImmediate in a handler can compact the list below n. Behaviours that have not
    // had their Start are told too.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->running_)
            Guarded([&] { b->OnApplicationFocus(hasFocus); });
    }
}

void Engine::SendApplicationPause(bool paused) {
    Application::SetPaused(paused);
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->running_)
            Guarded([&] { b->OnApplicationPause(paused); });
    }
}

void Engine::RunQuit() {
    if (hasQuit_)
        return;
    // Everyone who was listening when the quit began hears it, even when an earlier listener destroyed them:
    // their memory lives until the release below.
    std::vector<std::pair<Behaviour*, std::shared_ptr<ObjectControl>>> listeners;
    for (Behaviour* b : behaviours_) {
        if (b && b->running_)
            listeners.emplace_back(b, b->Control());
    }
    for (auto& [b, control] : listeners) {
        // The held control record can be tested without touching the behaviour, which an earlier
        // listener may have freed through DestroyImmediate.
        if (control->object)
            Guarded([&] { b->OnApplicationQuit(); });
    }
    DestroyEverything();
    routines_->StopAll();
    // Set after the teardown, so destroy callbacks still read HasQuit() as false. The destructor
    // then skips a second DestroyEverything.
    hasQuit_ = true;
}

}  // namespace engine
