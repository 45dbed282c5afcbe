/*
 * Keeps entries in a list and fires the due ones once per frame. The calls that build an entry
 * hand it to the AddTimer overload that checks it; Update then copies the due entries to a trigger
 * list and works through that copy, so callbacks may change the main list. An entry's count and
 * due time are brought up to date before its callback runs, so what the callback changes on the
 * entry stands.
 */
#include "framework/timer/Timer.h"

#include <algorithm>
#include <utility>

#include "framework/log/LogUtil.h"
#include "platform/engine/Time.h"

std::shared_ptr<TimerInfo> Timer::AddTimer(float interval, TimerInfo::CallBack onCallBack, std::vector<std::any> args) {
    return AddRepeatTimer(1, interval, std::move(onCallBack), std::move(args));
}

std::shared_ptr<TimerInfo> Timer::AddRepeatTimer(int32_t repeatCount, float interval, TimerInfo::CallBack onCallBack,
                                                 std::vector<std::any> args) {
    auto timerInfo = std::make_shared<TimerInfo>(repeatCount, interval, std::move(onCallBack), std::move(args));
    // Set before the add, since an interval of 0 or less runs the callback inside it, and Dispose
    // needs this link.
    timerInfo->timer = this;
    AddTimer(timerInfo);
    return timerInfo;
}

std::shared_ptr<TimerInfo> Timer::AddLoopTimer(float interval, TimerInfo::CallBack onCallBack,
                                               std::vector<std::any> args) {
    return AddRepeatTimer(INFINITE_LOOP, interval, std::move(onCallBack), std::move(args));
}

void Timer::AddTimer(const std::shared_ptr<TimerInfo>& timerInfo) {
    if (!timerInfo)
        return;
    if (timerInfo->repeatCount == 0) {
        LogUtil::LogWarning("[Timer]AddTimer repeatCount is 0, the timer is not added");
        return;
    }
    if (timerInfo->repeatCount < INFINITE_LOOP) {
        LogUtil::LogErrorFormat("[Timer]AddTimer repeatCount {0} is invalid, the timer is not added",
                                timerInfo->repeatCount);
        return;
    }
    if (timerInfo->interval <= 0) {
        if (timerInfo->onCallBack)
            timerInfo->onCallBack(*timerInfo);
        return;
    }
    // The due time was fixed when the entry was built or last resumed; adding does not restart it.
    timerInfos.push_back(timerInfo);
}

// Matches by address; null matches nothing, as no null entry is stored.
void Timer::RemoveTimer(const TimerInfo* timerInfo) {
    auto it = std::find_if(timerInfos.begin(), timerInfos.end(),
                           [timerInfo](const std::shared_ptr<TimerInfo>& e) { return e.get() == timerInfo; });
    if (it == timerInfos.end())
        return;
    timerInfos.erase(it);
    removedDuringStep = true;
}

void Timer::ClearAll() {
    timerInfos.clear();
    timerInfoTriggers.clear();
}

float Timer::GetTriggerTime(float interval) {
    return engine::Time::GameTime() + interval;
}

void Timer::Destroy() {
    engine::Destroy(this);
}

bool Timer::Contains(const TimerInfo* timerInfo) const {
    return std::any_of(timerInfos.begin(), timerInfos.end(),
                       [timerInfo](const std::shared_ptr<TimerInfo>& e) { return e.get() == timerInfo; });
}

// Entries due now are collected first and fired afterwards, so entries added by a callback wait for the next
// frame. An entry that an earlier callback of this step removed or paused does not fire.
void Timer::Update() {
    if (timerInfos.empty())
        return;
    const float now = engine::Time::GameTime();
    timerInfoTriggers.clear();
    for (const auto& entry : timerInfos) {
        if (entry->isActive && entry->time <= now)
            timerInfoTriggers.push_back(entry);
    }
    // Cleared after collecting, because removals made before this point are already missing from
    // the trigger list.
    removedDuringStep = false;
    // ClearAll from a callback empties the trigger list and so ends the step.
    for (std::size_t i = 0; i < timerInfoTriggers.size(); ++i) {
        // Holds the entry through its callback, which may drop the timer's own references.
        std::shared_ptr<TimerInfo> entry = timerInfoTriggers[i];
        if (!entry->isActive || (removedDuringStep && !Contains(entry.get())))
            continue;
        // A count of 3 goes 3, 2, 1 and finishes on the third firing as it drops to 0; the first
        // test keeps a loop's -1 from being decremented.
        const bool finished = entry->repeatCount != INFINITE_LOOP && entry->repeatCount-- == 1;
        if (finished) {
            auto it = std::find(timerInfos.begin(), timerInfos.end(), entry);
            if (it != timerInfos.end())
                timerInfos.erase(it);
        } else {
            // Due at 10 with interval 1 but fired at 10.25, the entry is next due at 11.25; missed
            // periods are not made up.
            entry->time = now + entry->interval;
        }
        if (entry->onCallBack)
            entry->onCallBack(*entry);
    }
}

void Timer::OnDestroy() {
    ClearAll();
    timerInfos.shrink_to_fit();
    timerInfoTriggers.shrink_to_fit();
}
