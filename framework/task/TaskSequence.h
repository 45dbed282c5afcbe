#pragma once
// A chain of asynchronous steps, each started when the one before reports completion; the last one's completion
// calls onFinish. Completion is synchronous: steps that complete at once all run inside Run. Steps may be
// conditional or delayed (global SimpleTimer); Cancel ends the sequence for good, disarming its armed timers.
//
// Links reach the sequence through a token that dies with it, so a step completing after its sequence is gone
// does nothing.
#include <functional>
#include <memory>
#include <vector>

#include "framework/task/TaskProcedure.h"

class TaskSequence {
public:
    using TaskFunc = TaskProcedure::TaskFunc;

    TaskSequence();
    explicit TaskSequence(std::function<void()> onFinish);
    ~TaskSequence();
    TaskSequence(const TaskSequence&) = delete;
    TaskSequence& operator=(const TaskSequence&) = delete;

    TaskSequence& Add(TaskFunc taskFunc);
    TaskSequence& Add(bool condition, TaskFunc trueTaskFunc);
    TaskSequence& Add(bool condition, TaskFunc trueTaskFunc, TaskFunc falseTaskFunc);
    // A step whose start arms the timer for delayTime seconds; its firing calls taskFunc with the step.
    TaskSequence& Add(float delayTime, TaskFunc taskFunc);
    // A step that completes by itself delayTime seconds after it starts (0 or less: at once).
    TaskSequence& AddDelay(float delayTime);

    // Links every step to the one standing after it at that moment and the last to onFinish, then starts the
    // first. Null when cancelled; an empty sequence starts nothing and never finishes.
    TaskSequence* Run();
    // Run after delayTime seconds (0 or less: at once); a second call before it fires re-arms the same entry.
    TaskSequence& Run(float delayTime);
    // Drops onFinish, empties every step, empties the list; the sequence can be used again.
    TaskSequence& Clear();
    // Clear for good: armed timers of the steps and of Run(delayTime) are removed, and Run does nothing after.
    TaskSequence& Cancel();

    const std::vector<std::shared_ptr<TaskProcedure>>& TaskList() const { return taskList; }
    bool IsCancel() const { return isCancel; }

private:
    void Append(TaskFunc taskFunc);
    void RunDelayed() { Run(); }
    SimpleTimer::Action RunAction() { return SimpleTimer::Action::Bind<&TaskSequence::RunDelayed>(this); }
    void StartStep(size_t index);

    std::vector<std::shared_ptr<TaskProcedure>> taskList;
    std::function<void()> onFinish;
    bool isCancel = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
