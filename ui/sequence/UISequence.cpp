#include "ui/sequence/UISequence.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/log/LogUtil.h"
#include "ui/window/BaseUI.h"

namespace {

AppDispatcher::OnEvent CloseListener(UISequence* sequence) {
    return AppDispatcher::OnEvent::Bind<&UISequence::OnUIClose>(sequence);
}

}  // namespace

UISequence::UISequence() : mId(sequenceId++) {}

UISequence::~UISequence() {
    if (isRunning)
        RemoveCloseListener();
    if (mSequence)
        mSequence->Cancel();
}

UISequence& UISequence::Add(const std::string& uiName, int32_t priority, UICtrlMsgId msgId, const std::any& param,
                            float delay) {
    UITaskInfo info;
    info.uiName = uiName;
    info.priority = priority;
    info.msgId = msgId;
    info.param = param;
    info.delay = delay;
    mTaskInfoList.push_back(std::move(info));
    return *this;
}

void UISequence::Run(std::function<void()> onFinish, float delay) {
    if (mTaskInfoList.empty())
        return;
    // A second run would listen to window closes twice and advance by two entries on each close.
    if (isRunning) {
        LogUtil::LogWarningFormat("UISequence {0} is already running, Run is refused", mId);
        return;
    }
    isRunning = true;
    m_curUIIndex = 0;
    mCurTask = nullptr;
    std::stable_sort(mTaskInfoList.begin(), mTaskInfoList.end(),
                     [](const UITaskInfo& a, const UITaskInfo& b) { return a.CompareTo(&b) < 0; });
    AppDispatcher::Instance().AddListener(AppMsg::UIEvent_UIClose, CloseListener(this));
    LogUtil::LogFormat("UISequence Run {0}", mId);

    retiredSequence = std::move(mSequence);
    mSequence =
        std::make_unique<TaskSequence>([this, onFinish = std::move(onFinish)] { OnSequenceFinished(onFinish); });
    const auto step = [this](const std::shared_ptr<TaskProcedure>& task) { RunCurTask(task); };
    for (const UITaskInfo& info : mTaskInfoList) {
        if (info.delay < std::numeric_limits<float>::denorm_min())
            mSequence->Add(step);
        else
            mSequence->Add(info.delay, step);
    }
    mSequence->Run(delay);
}

void UISequence::OnSequenceFinished(const std::function<void()>& onFinish) {
    RemoveCloseListener();
    isRunning = false;
    LogUtil::LogFormat("UISequence Finished {0}", mId);
    if (onFinish)
        onFinish();
}

void UISequence::RemoveCloseListener() {
    AppDispatcher::Instance().RemoveListener(AppMsg::UIEvent_UIClose, CloseListener(this));
}

void UISequence::AdvancePending() {
    const std::shared_ptr<TaskProcedure> pending = std::move(mCurTask);
    mCurTask = nullptr;
    ++m_curUIIndex;
    pending->InvokeComplete();
}

void UISequence::CompleteCurTask() {
    if (mCurTask)
        AdvancePending();
}

void UISequence::RunCurTask(const std::shared_ptr<TaskProcedure>& task) {
    if (m_curUIIndex < 0 || m_curUIIndex >= taskCount()) {
        LogUtil::LogWarningFormat("UISequence {0} has no entry at {1}, finishing it", mId, m_curUIIndex);
        task->InvokeComplete();
        return;
    }
    const UITaskInfo& info = mTaskInfoList[static_cast<size_t>(m_curUIIndex)];
    const std::string uiName = info.uiName;
    const UICtrlMsgId msgId = info.msgId;
    const std::any param = info.param;
    // The step is pending from before the open message goes out, so that a window closed while it opens (a
    // refused or failed open) ends its entry instead of holding the queue.
    const std::shared_ptr<TaskProcedure> previous = std::exchange(mCurTask, task);
    UICtrlDispatcher::Instance().Dispatch(msgId, param);
    if (previous) {
        LogUtil::LogWarningFormat("UISequence last task is uncompleted, complete it! {0}", uiName);
        ++m_curUIIndex;
        previous->InvokeComplete();
    }
}

void UISequence::OnUIClose(const std::any& param) {
    // Only a pending entry is ended by its window's close: during an entry's delay, or once the last one is
    // done, there is nothing to end and the index must not move.
    if (!mCurTask || m_curUIIndex < 0 || m_curUIIndex >= taskCount())
        return;
    const auto* ui = std::any_cast<std::shared_ptr<BaseUI>>(&param);
    if (ui == nullptr || !*ui)
        return;
    if ((*ui)->uiName != mTaskInfoList[static_cast<size_t>(m_curUIIndex)].uiName)
        return;
    AdvancePending();
}
