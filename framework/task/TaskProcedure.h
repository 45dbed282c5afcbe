#pragma once
// One step of a TaskSequence: its function, which receives the step, and the link to what follows, set by the
// sequence's Run. The step reports that it is done with InvokeComplete, at once or later.
//
// A step's timer actions (its delayed start, its delayed completion) are bound to the step itself, so arming one
// again re-arms the same entry of the global SimpleTimer; a step that goes away takes its armed entries with it.
#include <functional>
#include <memory>

#include "framework/timer/SimpleTimer.h"

class TaskSequence;

class TaskProcedure : public std::enable_shared_from_this<TaskProcedure> {
public:
    using TaskFunc = std::function<void(const std::shared_ptr<TaskProcedure>&)>;

    TaskProcedure() = default;
    ~TaskProcedure();
    TaskProcedure(const TaskProcedure&) = delete;
    TaskProcedure& operator=(const TaskProcedure&) = delete;

    // The sequence the step belongs to; null once cleared. Never owning: the sequence owns its steps.
    TaskSequence* taskSequence = nullptr;
    TaskFunc onTaskFunc;
    std::function<void()> onComplete;

    // Calls onComplete when it is set; otherwise nothing.
    void InvokeComplete();
    // Arms the global SimpleTimer to call InvokeComplete after delayTime seconds (0 or less: at once).
    void DelayInvokeComplete(float delayTime);
    // Empties onTaskFunc, onComplete and taskSequence.
    void Dispose();

    // A step added with a delay: its start arms the timer, whose firing calls `func` with the step.
    void SetDelayedTask(float delayTime, TaskFunc func);
    // Removes this step's armed timer entries.
    void DisarmTimers();

private:
    void ArmDelayedTask();
    void RunDelayedTask();
    SimpleTimer::Action CompleteAction() { return SimpleTimer::Action::Bind<&TaskProcedure::InvokeComplete>(this); }
    SimpleTimer::Action DelayedTaskAction() { return SimpleTimer::Action::Bind<&TaskProcedure::RunDelayedTask>(this); }

    float delayedTaskTime = 0;
    TaskFunc delayedTaskFunc;
};
