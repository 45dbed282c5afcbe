#pragma once
// A behaviour: a component with the engine's steps. All steps are optional overrides.
//
// wake (Awake): once, inside AddComponent when the object is active in the hierarchy, else at its first
//   activation; enable (OnEnable) follows whenever the behaviour becomes active and enabled.
// start (Start): once, at the beginning of the first frame that finds it active and enabled.
// Update / LateUpdate / FixedUpdate: each frame (each fixed step) while active and enabled, in creation order.
// disable (OnDisable): when it stops being active and enabled; its object's deactivation also stops its
//   routines. destroy (OnDestroy): when it or its object is destroyed (after disable).
// Application events reach every active and enabled behaviour in creation order.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return running_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Starts a routine owned by this behaviour; its first stretch runs before this returns. On an object that
    // is not active in the hierarchy nothing starts: an error is logged and the handle is empty.
    RoutineHandle StartCoroutine(Routine routine);
    // Stops a routine of this behaviour (a finished one, or one of another behaviour: nothing).
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

protected:
    Behaviour() = default;
    // A copy starts a fresh life cycle: not woken, not started, no routines.
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

private:
    friend class Engine;
    friend class RoutineScheduler;
    bool enabled_ = true;
    bool awoken_ = false;
    bool running_ = false;  // the enable step ran and the disable step has not since
    bool started_ = false;
    size_t engineIndex_ = 0;
    std::vector<detail::RoutineCore*> routines_;
};

}  // namespace engine
