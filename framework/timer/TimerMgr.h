#pragma once
// The owner of the global timers; it also makes further timers, each a component under one of its three roots.
#include "framework/mgr/BaseMonoMgr.h"
#include "framework/timer/HeavyTimer.h"
#include "framework/timer/SimpleTimer.h"
#include "framework/timer/Timer.h"
#include "platform/engine/GameObject.h"

class TimerMgr : public BaseMonoMgr<TimerMgr> {
public:
    // Creates the roots "SimpleTimers", "Timers" and "HeavyTimers" under the manager's object and the global
    // timers on them.
    void Init() override;

    SimpleTimer* CreateSimpleTimer();
    Timer* CreateTimer();
    HeavyTimer* CreateHeavyTimer();

    SimpleTimer* GlobalSimpleTimer() const { return globalSimpleTimer.Get(); }
    Timer* GlobalTimer() const { return globalTimer.Get(); }
    HeavyTimer* GlobalHeavyTimer() const { return globalHeavyTimer.Get(); }

    engine::GameObject* SimpleTimersRoot() const { return simpleTimersRoot.Get(); }
    engine::GameObject* TimersRoot() const { return timersRoot.Get(); }
    engine::GameObject* HeavyTimersRoot() const { return heavyTimersRoot.Get(); }

private:
    void InitGlobalTimers();

    engine::Ref<engine::GameObject> simpleTimersRoot;
    engine::Ref<engine::GameObject> timersRoot;
    engine::Ref<engine::GameObject> heavyTimersRoot;
    engine::Ref<SimpleTimer> globalSimpleTimer;
    engine::Ref<Timer> globalTimer;
    engine::Ref<HeavyTimer> globalHeavyTimer;
};
