/*
 * Gives a timer entry its due time when it is built and again when it is resumed, and lets it
 * remove itself from its timer.
 */
#include "framework/timer/TimerInfo.h"

#include <utility>

#include "framework/timer/Timer.h"
#include "platform/engine/Time.h"

TimerInfo::TimerInfo(float interval, CallBack onCallBack, std::vector<std::any> args)
    : TimerInfo(1, interval, std::move(onCallBack), std::move(args)) {}

TimerInfo::TimerInfo(int32_t repeatCount, float interval, CallBack onCallBack, std::vector<std::any> args)
    : repeatCount(repeatCount),
      interval(interval),
      onCallBack(std::move(onCallBack)),
      args(std::move(args)),
      time(engine::Time::GameTime() + interval) {}

void TimerInfo::SetActive(bool active) {
    if (isActive == active)
        return;
    isActive = active;
    // Resuming starts a full interval: with interval 5, an entry paused after 3 waits 5 more, not
    // 2.
    if (isActive)
        time = engine::Time::GameTime() + interval;
}

void TimerInfo::Dispose() {
    if (Timer* owner = timer.Get())
        owner->RemoveTimer(this);
}
