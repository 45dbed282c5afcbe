/*
 * Steps named timers once per frame: adds wait in one table, removals in a list of names, and
 * handlers run from the running table. Update is where they meet: it applies removals, then adds,
 * then lets the running tasks decide whether they are due. A task measures itself from its start
 * time plus the pauses added up so far, and a one-shot task that fires queues its own name for
 * removal. ClearAll bypasses the queues, so it raises a counter that Update compares after each
 * handler.
 */
#include "framework/timer/HeavyTimer.h"

#include <algorithm>
#include <utility>

#include "framework/log/LogUtil.h"
#include "platform/engine/Time.h"

namespace {

// A text shorter than the prefix compares unequal rather than throwing, and an empty prefix
// matches every name, so the prefix calls then act on the whole running table.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

HeavyTimer::TimerTask::TimerTask(std::string name_, TimerMode mode_, float startTime_, float duration_, Handler handler)
    : name(std::move(name_)), mode(mode_), startTime(startTime_), duration(duration_), timerEvent(std::move(handler)) {}

HeavyTimer::TimerTask::TimerTask(std::string name_, TimerMode mode_, float startTime_, float duration_,
                                 ArgsHandler handler, std::vector<std::any> args_)
    : name(std::move(name_)),
      mode(mode_),
      startTime(startTime_),
      duration(duration_),
      timerArgsEvent(std::move(handler)),
      args(std::move(args_)) {}

// Finished pauses push the end back: with duration 5, start 10 and a pause from 12 to 15,
// breakDuration is 3, so at 16 the result is 5 - 6 + 3 = 2.
float HeavyTimer::TimerTask::TimeLeft() const {
    return std::max(0.0f, duration - (engine::Time::GameTime() - startTime) + breakDuration);
}

void HeavyTimer::TimerTask::Break() {
    // A second Break must not move breakStart, or the pause time before it would be lost when
    // Resume adds the pause up.
    if (isBreak)
        return;
    isBreak = true;
    breakStart = engine::Time::GameTime();
}

void HeavyTimer::TimerTask::Resume() {
    if (!isBreak)
        return;
    isBreak = false;
    // Added rather than assigned, since one period may hold several pauses.
    breakDuration += engine::Time::GameTime() - breakStart;
}

void HeavyTimer::TimerTask::Run() {
    // The pause test is needed on its own, because a paused task's time left still runs down to 0.
    if (isBreak || TimeLeft() > 0)
        return;
    if (mode == TimerMode::Repeat) {
        // The new period starts from this frame, not from the moment the old one ran out: with
        // duration 1 and start 0, firing at 1.25 makes the next one due at 2.25. Pauses of the old
        // period no longer count.
        startTime = engine::Time::GameTime();
        breakDuration = 0;
    } else if (heavyTimer) {
        // Queued before the handler runs; a handler that adds its own name again keeps the new
        // task, as Update applies removals before adds.
        heavyTimer->RemoveTimer(name);
    }
    if (timerEvent)
        timerEvent();
    if (timerArgsEvent)
        timerArgsEvent(args);
}

bool HeavyTimer::AddTimer(const std::string& key, float duration, Handler handler) {
    return InternalAddTimer(
        key, duration, TimerMode::Normal,
        std::make_shared<TimerTask>(key, TimerMode::Normal, engine::Time::GameTime(), duration, std::move(handler)));
}

bool HeavyTimer::AddTimer(const std::string& key, float duration, ArgsHandler handler, std::vector<std::any> args) {
    return InternalAddTimer(key, duration, TimerMode::Normal,
                            std::make_shared<TimerTask>(key, TimerMode::Normal, engine::Time::GameTime(), duration,
                                                        std::move(handler), std::move(args)));
}

bool HeavyTimer::AddRepeatTimer(const std::string& key, float duration, Handler handler) {
    return InternalAddTimer(
        key, duration, TimerMode::Repeat,
        std::make_shared<TimerTask>(key, TimerMode::Repeat, engine::Time::GameTime(), duration, std::move(handler)));
}

bool HeavyTimer::AddRepeatTimer(const std::string& key, float duration, ArgsHandler handler,
                                std::vector<std::any> args) {
    return InternalAddTimer(key, duration, TimerMode::Repeat,
                            std::make_shared<TimerTask>(key, TimerMode::Repeat, engine::Time::GameTime(), duration,
                                                        std::move(handler), std::move(args)));
}

bool HeavyTimer::InternalAddTimer(const std::string& key, float duration, TimerMode mode,
                                  std::shared_ptr<TimerTask> task) {
    if (key.empty())
        return false;
    if (duration <= 0) {
        if (mode == TimerMode::Repeat) {
            LogUtil::LogError("[HeavyTimer]Add Repeat Timer Error: Time is Not Greater Than Zero");
            return false;
        }
        if (task->timerEvent)
            task->timerEvent();
        if (task->timerArgsEvent)
            task->timerArgsEvent(task->args);
        return false;
    }
    task->heavyTimer = this;
    // Erasing first puts a replaced entry at the end of the waiting order, which Update carries
    // over to the running table.
    addTimerList.erase(key);
    addTimerList.insert_or_assign(key, std::move(task));
    return true;
}

bool HeavyTimer::RemoveTimer(const std::string& key) {
    if (timerList.find(key) == timerList.end())
        return false;
    if (std::find(destroyTimerList.begin(), destroyTimerList.end(), key) == destroyTimerList.end())
        destroyTimerList.push_back(key);
    return true;
}

void HeavyTimer::BreakTimer(const std::string& key) {
    auto it = timerList.find(key);
    if (it != timerList.end())
        it->second->Break();
}

void HeavyTimer::ResumeTimer(const std::string& key) {
    auto it = timerList.find(key);
    if (it != timerList.end())
        it->second->Resume();
}

std::vector<std::string> HeavyTimer::NamesWithPrefix(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& [name, task] : timerList) {
        if (StartsWith(name, prefix))
            names.push_back(name);
    }
    return names;
}

void HeavyTimer::BreakTimerWithPrefix(const std::string& prefix) {
    for (const std::string& name : NamesWithPrefix(prefix))
        BreakTimer(name);
}

void HeavyTimer::ResumeTimerWithPrefix(const std::string& prefix) {
    for (const std::string& name : NamesWithPrefix(prefix))
        ResumeTimer(name);
}

void HeavyTimer::ClearTimerWithPrefix(const std::string& prefix) {
    for (const std::string& name : NamesWithPrefix(prefix))
        RemoveTimer(name);
}

// Stays true for a paused task and for one whose removal is queued, until Update erases it.
bool HeavyTimer::IsRunning(const std::string& key) const {
    return timerList.find(key) != timerList.end();
}

// 0 means either no running task or one that is due, so IsRunning is needed to tell them apart.
float HeavyTimer::GetTimerLeft(const std::string& key) const {
    auto it = timerList.find(key);
    return it == timerList.end() ? 0 : it->second->TimeLeft();
}

float HeavyTimer::GetTimerLeftWithPrefix(const std::string& prefix) const {
    for (const auto& [name, task] : timerList) {
        if (StartsWith(name, prefix))
            return task->TimeLeft();
    }
    return 0;
}

void HeavyTimer::ClearAll() {
    addTimerList.clear();
    timerList.clear();
    destroyTimerList.clear();
    ++clearCount;
}

void HeavyTimer::Destroy() {
    engine::Destroy(this);
}

// Handlers can only defer adds and removals, so the walk over the running table changes under it only through
// ClearAll, which ends the pass. Each task is held while it runs, so a ClearAll from its own handler frees
// nothing in use.
void HeavyTimer::Update() {
    if (!destroyTimerList.empty()) {
        for (const std::string& name : destroyTimerList)
            timerList.erase(name);
        destroyTimerList.clear();
    }
    if (!addTimerList.empty()) {
        for (auto& [name, task] : addTimerList) {
            timerList.erase(name);
            timerList.insert_or_assign(name, task);
        }
        addTimerList.clear();
    }
    if (timerList.empty())
        return;
    const uint64_t pass = clearCount;
    for (auto it = timerList.begin(); it != timerList.end(); ++it) {
        const std::shared_ptr<TimerTask> task = it->second;
        task->Run();
        // ClearAll has emptied the table the iterator walks, so the loop must leave before
        // advancing it.
        if (clearCount != pass)
            return;
    }
}

void HeavyTimer::OnDestroy() {
    ClearAll();
    addTimerList = Table();
    timerList = Table();
    destroyTimerList = std::vector<std::string>();
}
