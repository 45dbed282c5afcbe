/*
 * Gives static access to timers without holding the manager: the global getters ask TimerMgr on
 * each call, the gameplay getters create a timer through it and keep it in a static Ref.
 */
#include "framework/timer/TimerUtil.h"

#include "framework/timer/TimerMgr.h"

SimpleTimer* TimerUtil::GlobalSimpleTimer() {
    TimerMgr* mgr = TimerMgr::Instance();
    return mgr ? mgr->GlobalSimpleTimer() : nullptr;
}

Timer* TimerUtil::GlobalTimer() {
    TimerMgr* mgr = TimerMgr::Instance();
    return mgr ? mgr->GlobalTimer() : nullptr;
}

SimpleTimer* TimerUtil::GamePlaySimpleTimer() {
    // The Ref tests false before the first use and after its component was destroyed. Without a
    // manager it stays empty, so the next call tries again.
    if (!_GamePlaySimpleTimer) {
        if (TimerMgr* mgr = TimerMgr::Instance())
            _GamePlaySimpleTimer = mgr->CreateSimpleTimer();
    }
    return _GamePlaySimpleTimer.Get();
}

Timer* TimerUtil::GamePlayTimer() {
    if (!_GamePlayTimer) {
        if (TimerMgr* mgr = TimerMgr::Instance())
            _GamePlayTimer = mgr->CreateTimer();
    }
    return _GamePlayTimer.Get();
}

HeavyTimer* TimerUtil::GlobalHeavyTimer() {
    TimerMgr* mgr = TimerMgr::Instance();
    return mgr ? mgr->GlobalHeavyTimer() : nullptr;
}

HeavyTimer* TimerUtil::GamePlayHeavyTimer() {
    if (!_GamePlayHeavyTimer) {
        if (TimerMgr* mgr = TimerMgr::Instance())
            _GamePlayHeavyTimer = mgr->CreateHeavyTimer();
    }
    return _GamePlayHeavyTimer.Get();
}
