/*
 * Chains steps so that the completion of one starts the next and that of the last calls onFinish.
 * The Add forms only fill taskList; Run writes the links into the steps and starts the first, so a
 * step added after Run stays unlinked until another Run. No loop drives the steps: one that does
 * not call InvokeComplete holds the chain where it is. Clear empties the sequence, and Cancel also
 * removes its timers and makes later runs refuse.
 */
#include "framework/task/TaskSequence.h"

#include "framework/timer/TimerMgr.h"

namespace {

SimpleTimer* ExistingGlobalSimpleTimer() {
    if (!TimerMgr::HasInstance())
        return nullptr;
    TimerMgr* mgr = TimerMgr::Instance();
    return mgr ? mgr->GlobalSimpleTimer() : nullptr;
}

}  // namespace

TaskSequence::TaskSequence() = default;

TaskSequence::TaskSequence(std::function<void()> onFinish) : onFinish(std::move(onFinish)) {}

TaskSequence::~TaskSequence() {
    if (SimpleTimer* timer = ExistingGlobalSimpleTimer())
        timer->RemoveTimer(RunAction());
    // A step may be held elsewhere and outlive the sequence, so its plain pointer back is cleared.
    for (const auto& step : taskList)
        step->taskSequence = nullptr;
}

void TaskSequence::Append(TaskFunc taskFunc) {
    auto step = std::make_shared<TaskProcedure>();
    step->taskSequence = this;
    step->onTaskFunc = std::move(taskFunc);
    taskList.push_back(std::move(step));
}

TaskSequence& TaskSequence::Add(TaskFunc taskFunc) {
    Append(std::move(taskFunc));
    return *this;
}

TaskSequence& TaskSequence::Add(bool condition, TaskFunc trueTaskFunc) {
    if (condition)
        Append(std::move(trueTaskFunc));
    return *this;
}

TaskSequence& TaskSequence::Add(bool condition, TaskFunc trueTaskFunc, TaskFunc falseTaskFunc) {
    Append(condition ? std::move(trueTaskFunc) : std::move(falseTaskFunc));
    return *this;
}

TaskSequence& TaskSequence::Add(float delayTime, TaskFunc taskFunc) {
    Append(nullptr);
    taskList.back()->SetDelayedTask(delayTime, std::move(taskFunc));
    return *this;
}

TaskSequence& TaskSequence::AddDelay(float delayTime) {
    // This step completes itself when the time is up, while a function added with a delay must
    // call InvokeComplete on its own.
    Append([delayTime](const std::shared_ptr<TaskProcedure>& step) { step->DelayInvokeComplete(delayTime); });
    return *this;
}

// The step at `index` at the moment of the call, when there is one; it is kept alive while its function runs.
void TaskSequence::StartStep(size_t index) {
    // Also catches a completion that arrives after Clear, when the list is empty.
    if (index >= taskList.size())
        return;
    const std::shared_ptr<TaskProcedure> step = taskList[index];
    if (!step->onTaskFunc)
        return;
    const TaskFunc func = step->onTaskFunc;
    func(step);
}

TaskSequence* TaskSequence::Run() {
    if (isCancel)
        return nullptr;
    const std::weak_ptr<bool> token = alive;
    for (size_t i = 0; i + 1 < taskList.size(); ++i) {
        // The token is tested before the sequence is used, as a step held elsewhere may complete
        // after the sequence is gone. With three steps, step 0 starts 1, step 1 starts 2, and step
        // 2 gets onFinish below.
        taskList[i]->onComplete = [this, token, next = i + 1] {
            if (!token.expired())
                StartStep(next);
        };
    }
    if (taskList.empty())
        return this;
    taskList.back()->onComplete = onFinish;
    // All links must stand by now, since the first step may complete within this very call.
    StartStep(0);
    return this;
}

TaskSequence& TaskSequence::Run(float delayTime) {
    if (delayTime <= 0) {
        Run();
        return *this;
    }
    if (SimpleTimer* timer = ExistingGlobalSimpleTimer())
        timer->AddTimer(delayTime, RunAction());
    return *this;
}

TaskSequence& TaskSequence::Clear() {
    onFinish = nullptr;
    // The list is emptied first: a step's function may be running further up the stack and hold its own step.
    auto steps = std::move(taskList);
    taskList.clear();
    for (const auto& step : steps)
        step->Dispose();
    return *this;
}

TaskSequence& TaskSequence::Cancel() {
    isCancel = true;
    if (SimpleTimer* timer = ExistingGlobalSimpleTimer())
        timer->RemoveTimer(RunAction());
    // Done before Clear, which drops the list and with it the way to reach steps that are still
    // held elsewhere.
    for (const auto& step : taskList)
        step->DisarmTimers();
    return Clear();
}
