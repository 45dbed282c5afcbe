/*
 * Keeps one child object per kind of timer and adds the timers to it as components. Init makes the
 * three roots before the global timers, because a create method returns null when its root does
 * not exist.
 */
#include "framework/timer/TimerMgr.h"

void TimerMgr::Init() {
    BaseMonoMgr<TimerMgr>::Init();
    InitGlobalTimers();
}

void TimerMgr::InitGlobalTimers() {
    simpleTimersRoot = engine::GameObject::Create("SimpleTimers", gameObject());
    timersRoot = engine::GameObject::Create("Timers", gameObject());
    heavyTimersRoot = engine::GameObject::Create("HeavyTimers", gameObject());
    globalSimpleTimer = CreateSimpleTimer();
    globalTimer = CreateTimer();
    globalHeavyTimer = CreateHeavyTimer();
}

// Null while the manager is being torn down and its roots are gone.
SimpleTimer* TimerMgr::CreateSimpleTimer() {
    engine::GameObject* root = simpleTimersRoot.Get();
    // Further calls add more components to the same root, so timers of one kind share one object.
    return root ? root->AddComponent<SimpleTimer>() : nullptr;
}

Timer* TimerMgr::CreateTimer() {
    engine::GameObject* root = timersRoot.Get();
    return root ? root->AddComponent<Timer>() : nullptr;
}

HeavyTimer* TimerMgr::CreateHeavyTimer() {
    engine::GameObject* root = heavyTimersRoot.Get();
    return root ? root->AddComponent<HeavyTimer>() : nullptr;
}
