#pragma once
// The headless engine: owns every game object, the frame loop and the engine services. One at a time.
//
// Tick(dt) runs one frame in this order (tests rely on it):
//   1. begin: frame count and times advance (time frozen within the frame), the wall clock if simulated
//   2. input: injected keys, touches and mouse events become this frame's input  [hooks: Input]
//   3. start: Start of behaviours that are active and enabled and have not started, in creation order
//   4. fixed steps: as many FixedDeltaTime steps as game time allows; FixedUpdate, then fixed-step waits
//                                                                                  [hooks: FixedUpdate]
//   5. frame steps: Update of started, active and enabled behaviours in creation order   [hooks: Update]
//   6. routines due this frame, in start order                                         [hooks: Routines]
//   7. main-thread executor (network completions), then asynchronous resource loads  [hooks: MainThread]
//   8. late steps: LateUpdate                                                        [hooks: LateUpdate]
//   9. tweens and transitions: the hooks of platform/tween and the toolkit               [hooks: Tweens]
//      then the immediate-mode GUI: OnGUI of active and enabled GUI behaviours in creation order (Gui.h)
//  10. end-of-frame waits                                                            [hooks: EndOfFrame],
//      then the scene asked for this frame (SceneManager::LoadScene) replaces the roots not marked to survive
//  11. delayed destroys that are due, then deferred destruction (release of destroyed objects), input cleared
//  12. when quit was requested: the quit event (OnApplicationQuit to every active and enabled behaviour in
//      creation order, a destroyed-during-quit behaviour included), then every object is destroyed (roots in
//      sibling order, each parent before its children) and released; HasQuit() then reads true and later
//      Ticks do nothing.
// An exception thrown by a step, a hook or a routine is caught, logged through Debug::LogException, and the
// frame goes on. Behaviours created during a frame begin in the next frame.
//
// Services, reached by the static facades through Engine::Current(): the key-value store
// (<dataDir>/prefs.sqlite), the resource store (assetsDir), the data folders and the main-thread executor.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class Behaviour;
class Component;
class DataFolders;
class GameObject;
class KeyValueStore;
class MainThreadExecutor;
struct ObjectTemplate;
class ResourceStore;
class RoutineScheduler;
class Transform;

struct EngineOptions {
    std::string dataDir;       // the persistent data folder; created when missing. Empty: a fresh temporary
                               // folder, removed when the engine goes
    std::string assetsDir;     // the packaged resources root
    std::string temporaryDir;  // empty: "Cache" under dataDir
    // A second resources root, searched after assetsDir (the resources made at build time); empty: none.
    std::string generatedAssetsDir;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    int32_t screenWidth = 720;
    int32_t screenHeight = 1280;
};

enum class FramePhase : int32_t { Input, FixedUpdate, Update, Routines, MainThread, LateUpdate, Tweens, EndOfFrame };

class Engine {
public:
    // Throws runtime::InvalidOperationException while another Engine lives.
    explicit Engine(EngineOptions options);
    // Destroys every object (disable and destroy steps run, no quit event), stops every routine, then the
    // services.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The living engine, or null.
    static Engine* Current();
    // As Current(), throwing runtime::InvalidOperationException when there is none.
    static Engine& Require();

    void Tick(float dt);

    // Application events from the platform (the driver or a test): delivered at once to every active and
    // enabled behaviour in creation order.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);

    bool IsQuitRequested() const;
    bool HasQuit() const { return hasQuit_; }

    // Hooks run at their phase of every frame, after the engine's own work of that phase, in the order added.
    using FrameHookId = int64_t;
    FrameHookId AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(FrameHookId id);

    // Routines that belong to no behaviour: they run until they end, are stopped, or the engine goes.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);

    const EngineOptions& Options() const { return options_; }
    KeyValueStore& GetKeyValueStore();
    ResourceStore& GetResourceStore();
    const DataFolders& GetDataFolders() const;
    MainThreadExecutor& GetMainThreadExecutor();
    RoutineScheduler& Routines() { return *routines_; }

    // Counts for tests and diagnostics: objects not yet released, behaviours registered.
    size_t LiveObjectCount() const;
    size_t BehaviourCount() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;
    friend class RoutineScheduler;
    friend class SceneManager;
    friend void Destroy(Object*);
    friend void Destroy(Object*, float);
    friend void DestroyImmediate(Object*);
    friend void DontDestroyOnLoad(Object*);

    struct Hook {
        FrameHookId id;
        FramePhase phase;
        std::function<void()> fn;
        bool removed = false;
    };
    struct TimedDestroy {
        Ref<Object> object;
        double due;
    };
    struct PendingScene {
        std::string name;
        std::vector<std::shared_ptr<const ObjectTemplate>> roots;
    };

    // Objects (EngineObjects.cpp).
    GameObject* CreateGameObject(const std::string& name, GameObject* parent, std::unique_ptr<Transform> transform);
    Component* Attach(GameObject* go, std::unique_ptr<Component> component,
                      const std::function<void(Component&)>& configure);
    void Reparent(Transform* child, Transform* parent);
    void RefreshActive(GameObject* go);
    void Activate(GameObject* go);
    void Deactivate(GameObject* go);
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void DestroyObject(Object* object);
    void DestroyGameObjectTree(GameObject* go);
    void DestroyComponent(Component* component, bool freeNow);
    // Disable and destroy steps of one behaviour, then it leaves the update lists.
    void DestroyBehaviour(Behaviour* b);
    void ScheduleDestroy(Object* object, float delay);
    void ReleaseDestroyed();
    void DestroyEverything();
    // The scene SceneManager::LoadScene asked for.
    void LoadPendingScene();
    std::vector<Transform*>& SiblingsOf(Transform* t);

    // Frame (Engine.cpp).
    void RunHooks(FramePhase phase);
    void StartPending();
    void FixedSteps();
    void RunQuit();
    template <typename F>
    void Guarded(F&& f);

    EngineOptions options_;
    std::unique_ptr<DataFolders> folders_;
    std::unique_ptr<KeyValueStore> prefs_;
    std::unique_ptr<ResourceStore> resources_;
    std::unique_ptr<MainThreadExecutor> executor_;
    std::unique_ptr<RoutineScheduler> routines_;

    std::vector<GameObject*> objects_;  // owned; creation order; null slots compacted after release
    std::vector<Transform*> roots_;
    std::vector<Behaviour*> behaviours_;  // creation order; null slots compacted after release
    std::vector<Object*> pendingRelease_;
    std::vector<TimedDestroy> timedDestroys_;
    std::optional<PendingScene> pendingScene_;
    std::string activeScene_;
    std::deque<Hook> hooks_;
    FrameHookId nextHookId_ = 1;
    size_t pendingStarts_ = 0;
    double fixedTime_ = 0;
    bool objectsDirty_ = false;
    bool behavioursDirty_ = false;
    bool hooksDirty_ = false;
    bool inTick_ = false;
    bool hasQuit_ = false;
    bool tearingDown_ = false;
    bool ownsDataDir_ = false;
};

}  // namespace engine
