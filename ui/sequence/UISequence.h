#pragma once
// A queue of pop-up windows shown one after another: Run sorts the entries by priority (highest first, equal
// priorities in the order added), opens the first window after the run's delay, and opens each next one only
// once the window before has closed (AppMsg.UIEvent_UIClose) and that entry's own delay has passed.
//
//   UISequence sequence;
//   sequence.Add("GameOverUI", 5, UICtrlMsg::GameOverUI_Open, {}, 0)
//       .Add("GetPropWindowUI", 1, UICtrlMsg::GetPropWindowUI_Open, {}, 0.5f);
//   sequence.Run([] { ... }, 2);
//
// The sequence must outlive its run; destroying it ends the run without the finish action.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/task/TaskSequence.h"
#include "ui/sequence/UITaskInfo.h"

class UISequence {
public:
    // The id the next sequence takes.
    static inline int32_t sequenceId = 0;

    UISequence();
    ~UISequence();
    UISequence(const UISequence&) = delete;
    UISequence& operator=(const UISequence&) = delete;

    UISequence& Add(const std::string& uiName, int32_t priority, UICtrlMsgId msgId, const std::any& param, float delay);

    // Runs the queue; the first window opens after `delay` seconds. An empty queue does nothing and never
    // finishes. A run while one is under way is refused with a warning.
    void Run(std::function<void()> onFinish, float delay);

    // Ends the pending entry without waiting for its window to close, which starts the next one. Nothing when
    // no entry is pending (between entries, during a delay, before or after the run).
    void CompleteCurTask();

    // The listener of AppMsg.UIEvent_UIClose while the queue runs; `param` is the closed window.
    void OnUIClose(const std::any& param);
    // The step function of every entry: opens the entry at curUIIndex and keeps the step pending until its
    // window closes.
    void RunCurTask(const std::shared_ptr<TaskProcedure>& task);

    int32_t mId;
    int32_t curUIIndex() const { return m_curUIIndex; }
    void SetCurUIIndex(int32_t value) { m_curUIIndex = value; }
    int32_t taskCount() const { return static_cast<int32_t>(mTaskInfoList.size()); }
    bool IsRunning() const { return isRunning; }
    const std::vector<UITaskInfo>& TaskInfoList() const { return mTaskInfoList; }

private:
    void OnSequenceFinished(const std::function<void()>& onFinish);
    // Clears the pending step, moves to the next entry and completes the step, which starts what follows.
    void AdvancePending();
    void RemoveCloseListener();

    std::unique_ptr<TaskSequence> mSequence;
    // The run before the current one, kept until the next Run: a Run from inside a finish action must not free
    // the sequence whose completion is still on the stack.
    std::unique_ptr<TaskSequence> retiredSequence;
    std::vector<UITaskInfo> mTaskInfoList;
    std::shared_ptr<TaskProcedure> mCurTask;
    int32_t m_curUIIndex = 0;
    bool isRunning = false;
};
