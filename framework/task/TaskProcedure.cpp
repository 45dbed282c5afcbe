/*
 * Runs a step's function and carries its completion to onComplete, either directly or through the
 * global timer. For a delayed start, SetDelayedTask puts ArmDelayedTask in the place of the step's
 * function; the timer then calls RunDelayedTask, which runs the real one. That function still has
 * to report the completion itself.
 */
#include "framework/task/TaskProcedure.h"

#include "framework/timer/TimerMgr.h"

namespace {

// The global SimpleTimer when it exists, without making the timer manager.
SimpleTimer* ExistingGlobalSimpleTimer() {
    if (!TimerMgr::HasInstance())
        return nullptr;
    TimerMgr* mgr = TimerMgr::Instance();
    return mgr ? mgr->GlobalSimpleTimer() : nullptr;
}

}  // namespace

TaskProcedure::~TaskProcedure() {
    DisarmTimers();
}

void TaskProcedure::InvokeComplete() {
    if (!onComplete)
        return;
    // The call may clear this step; run a copy.
    const std::function<void()> complete = onComplete;
    complete();
}

void TaskProcedure::DelayInvokeComplete(float delayTime) {
    if (delayTime <= 0) {
        InvokeComplete();
        return;
    }
    if (SimpleTimer* timer = ExistingGlobalSimpleTimer())
        timer->AddTimer(delayTime, CompleteAction());
}

void TaskProcedure::Dispose() {
    onTaskFunc = nullptr;
    onComplete = nullptr;
    taskSequence = nullptr;
}

void TaskProcedure::SetDelayedTask(float delayTime, TaskFunc func) {
    delayedTaskTime = delayTime;
    delayedTaskFunc = std::move(func);
    onTaskFunc = [](const std::shared_ptr<TaskProcedure>& step) { step->ArmDelayedTask(); };
}

void TaskProcedure::ArmDelayedTask() {
    if (delayedTaskTime <= 0) {
        RunDelayedTask();
        return;
    }
    if (SimpleTimer* timer = ExistingGlobalSimpleTimer())
        timer->AddTimer(delayedTaskTime, DelayedTaskAction());
}

void TaskProcedure::RunDelayedTask() {
    if (!delayedTaskFunc)
        return;
    const TaskFunc func = delayedTaskFunc;
    // shared_from_this needs a step owned by a shared_ptr, as TaskSequence's Append makes it; the
    // handle also keeps the step alive during the call.
    func(shared_from_this());
}

void TaskProcedure::DisarmTimers() {
    if (SimpleTimer* timer = ExistingGlobalSimpleTimer()) {
        // The actions are built anew here and match the armed entries because they bind the same
        // method to the same step.
        timer->RemoveTimer(CompleteAction());
        timer->RemoveTimer(DelayedTaskAction());
    }
}
