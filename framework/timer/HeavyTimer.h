#pragma once
// Named timer tasks on game time: each fires once or every duration, and can be paused, resumed, queried and
// removed by name or by name prefix. Adds and removals wait for the next frame step, so handlers may add and
// remove tasks freely; a task added in a frame is not running until that step (it cannot be paused, queried or
// removed before, and then starts anyway, its period counted from the add).
//
// The running table keeps insertion order, and a task that replaces one of the same name goes to its end: this
// order decides which of the tasks due in one frame fires first and which task GetTimerLeftWithPrefix reads.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/timer/TimerMode.h"
#include "platform/engine/Behaviour.h"
#include "platform/runtime/OrderedMap.h"

class HeavyTimer : public engine::Behaviour {
public:
    using Handler = std::function<void()>;
    using ArgsHandler = std::function<void(const std::vector<std::any>&)>;

    class TimerTask {
    public:
        TimerTask(std::string name, TimerMode mode, float startTime, float duration, Handler handler);
        TimerTask(std::string name, TimerMode mode, float startTime, float duration, ArgsHandler handler,
                  std::vector<std::any> args);

        HeavyTimer* heavyTimer = nullptr;
        std::string name;
        TimerMode mode = TimerMode::Normal;
        float startTime = 0;
        float duration = 0;
        bool isBreak = false;
        float breakStart = 0;
        float breakDuration = 0;
        Handler timerEvent;
        ArgsHandler timerArgsEvent;
        std::vector<std::any> args;

        // max(0, duration - (now - startTime) + breakDuration); it keeps decreasing while paused.
        float TimeLeft() const;
        void Break();
        void Resume();
        // Fires when due and not paused: a repeat task starts a new period, a one-shot task asks to be removed.
        void Run();
    };

    // False for an empty key. A duration of 0 or less: a one-shot task runs its handler at once, a repeat task
    // logs an error; both return false. Otherwise the task waits for the next frame step (a later add under the
    // same key replaces it) and true is returned.
    bool AddTimer(const std::string& key, float duration, Handler handler);
    bool AddTimer(const std::string& key, float duration, ArgsHandler handler, std::vector<std::any> args);
    bool AddRepeatTimer(const std::string& key, float duration, Handler handler);
    bool AddRepeatTimer(const std::string& key, float duration, ArgsHandler handler, std::vector<std::any> args);

    // True when a running task has the key; it stops at the next frame step.
    bool RemoveTimer(const std::string& key);
    void BreakTimer(const std::string& key);
    void ResumeTimer(const std::string& key);
    void BreakTimerWithPrefix(const std::string& prefix);
    void ResumeTimerWithPrefix(const std::string& prefix);
    void ClearTimerWithPrefix(const std::string& prefix);
    bool IsRunning(const std::string& key) const;
    float GetTimerLeft(const std::string& key) const;
    float GetTimerLeftWithPrefix(const std::string& prefix) const;
    // Empties every table; from a handler it ends the frame step's pass.
    void ClearAll();
    void Destroy();

    void Update() override;
    void OnDestroy() override;

private:
    using Table = runtime::OrderedMap<std::string, std::shared_ptr<TimerTask>>;

    bool InternalAddTimer(const std::string& key, float duration, TimerMode mode, std::shared_ptr<TimerTask> task);
    std::vector<std::string> NamesWithPrefix(const std::string& prefix) const;

    Table addTimerList;
    Table timerList;
    std::vector<std::string> destroyTimerList;
    // Counts ClearAll calls, so that a pass notices one made by a handler.
    uint64_t clearCount = 0;
};
