#pragma once
// The component that owns the program's life: it brings the environment up (Enable), turns the engine's focus,
// pause and quit events and the Android Home and Back keys into messages, and restarts everything but a few
// root objects.
#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

class FApplication : public engine::Behaviour {
public:
    // Set once the engine reports the application's end; never cleared.
    static inline bool IsAppQuit = false;

    virtual void Init();
    virtual void Enable();
    virtual void Restart();
    // Asks the engine to end the application; the end-of-application event follows.
    virtual void Quit();
    virtual void OnClickKeyCodeHome();
    virtual void OnClickKeyCodeEscape();

    // "[EngineSingleton]" (surviving scene loads) and the application's own handle.
    void CreateEnvironment();
    // Disposes every module, then every manager (DisposeBefore on all, then Dispose on all), then the registry.
    void CloseApp();
    // Destroys every root object, active or not, except the launcher, the event system, the application, the
    // engine singletons and the tweening root.
    void ClearAllObjects();
    // Whether the object's root is none of the roots that a restart keeps.
    static bool IsCanDestroyObj(const engine::GameObject* obj);

    bool IsRestart() const { return isRestart; }
    void SetIsRestart(bool value) { isRestart = value; }
    int32_t RestartCount() const { return restartCount; }
    void SetRestartCount(int32_t value) { restartCount = value; }
    bool IsAppFocus() const { return isAppFocus; }
    void SetIsAppFocus(bool value) { isAppFocus = value; }
    bool IsAppPause() const { return isAppPause; }
    void SetIsAppPause(bool value) { isAppPause = value; }
    // The server time, in whole seconds, at which focus was last lost.
    int64_t LastFocusFlaseTime() const { return lastFocusFlaseTime; }
    void SetLastFocusFlaseTime(int64_t value) { lastFocusFlaseTime = value; }

    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    engine::Routine RestartRoutine();

    bool isRestart = false;
    int32_t restartCount = 0;
    bool isAppFocus = false;
    bool isAppPause = false;
    int64_t lastFocusFlaseTime = 0;
};
