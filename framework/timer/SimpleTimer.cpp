#include "framework/timer/SimpleTimer.h"

#include <algorithm>

#include "platform/engine/Time.h"

void SimpleTimer::AddTimer(float interval, const Action& func) {
    if (!func)
        return;
    if (interval <= 0) {
        func();
        return;
    }
    const float time = engine::Time::GameTime() + interval;
    if (Entry* entry = Find(func)) {
        entry->time = time;
    } else {
        mIntervalDic.push_back(Entry{func, time});
    }
}

void SimpleTimer::RemoveTimer(const Action& func) {
    auto it =
        std::find_if(mIntervalDic.begin(), mIntervalDic.end(), [&func](const Entry& e) { return e.action == func; });
    if (it != mIntervalDic.end())
        mIntervalDic.erase(it);
}

void SimpleTimer::ClearAll() {
    mIntervalDic.clear();
    triggers.clear();
}

void SimpleTimer::Destroy() {
    engine::Destroy(this);
}

bool SimpleTimer::Contains(const Action& func) const {
    return std::any_of(mIntervalDic.begin(), mIntervalDic.end(), [&func](const Entry& e) { return e.action == func; });
}

SimpleTimer::Entry* SimpleTimer::Find(const Action& func) {
    auto it =
        std::find_if(mIntervalDic.begin(), mIntervalDic.end(), [&func](const Entry& e) { return e.action == func; });
    return it == mIntervalDic.end() ? nullptr : &*it;
}

// An action is taken off the table just before it runs, so one that re-arms itself stays armed. One that an earlier
// action of this step removed, or re-armed for later, is no longer due and waits for its new time.
void SimpleTimer::Update() {
    if (mIntervalDic.empty())
        return;
    const float now = engine::Time::GameTime();
    triggers.clear();
    for (const Entry& entry : mIntervalDic) {
        if (entry.time <= now)
            triggers.push_back(entry.action);
    }
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        const Action action = triggers[i];
        auto it = std::find_if(mIntervalDic.begin(), mIntervalDic.end(),
                               [&action](const Entry& e) { return e.action == action; });
        if (it == mIntervalDic.end() || it->time > now)
            continue;
        mIntervalDic.erase(it);
        action();
    }
}

void SimpleTimer::OnDestroy() {
    ClearAll();
    mIntervalDic.shrink_to_fit();
    triggers.shrink_to_fit();
}
