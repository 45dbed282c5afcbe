#pragma once
// The static access point of the timers: the global ones of TimerMgr, and a second set for gameplay that is
// made again on first use after its component was destroyed.
#include "framework/timer/HeavyTimer.h"
#include "framework/timer/SimpleTimer.h"
#include "framework/timer/Timer.h"
#include "platform/engine/Object.h"

class TimerUtil {
public:
    // Null once the application is quitting and the manager is gone.
    static SimpleTimer* GlobalSimpleTimer();
    static Timer* GlobalTimer();
    static HeavyTimer* GlobalHeavyTimer();

    static SimpleTimer* GamePlaySimpleTimer();
    static void SetGamePlaySimpleTimer(SimpleTimer* timer) { _GamePlaySimpleTimer = timer; }
    static Timer* GamePlayTimer();
    static void SetGamePlayTimer(Timer* timer) { _GamePlayTimer = timer; }
    static HeavyTimer* GamePlayHeavyTimer();
    static void SetGamePlayHeavyTimer(HeavyTimer* timer) { _GamePlayHeavyTimer = timer; }

private:
    static inline engine::Ref<SimpleTimer> _GamePlaySimpleTimer;
    static inline engine::Ref<Timer> _GamePlayTimer;
    static inline engine::Ref<HeavyTimer> _GamePlayHeavyTimer;
};
