#pragma once
// A wait that a routine yields while a task runs on one worker thread: the routine resumes in the first frame
// in which keepWaiting reads false.
//
//   bool result = false;
//   WaitForThreadedTask task([&](std::stop_token stop) { result = GZipHelper::UnZip(zip, folder, "", stop); },
//                            engine::ThreadPriority::AboveNormal);
//   co_await task;
//
// AbortThread is cooperative: it clears the running flag, asks the task to stop (a task checks its token between
// units of work) and joins the thread. Destroying the wait (a stopped routine) aborts the same way, so the task
// never outlives what it writes into.
#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>

#include "platform/engine/WorkerThread.h"

class WaitForThreadedTask {
public:
    using TaskFunc = std::function<void(std::stop_token)>;

    WaitForThreadedTask(TaskFunc taskFunc, engine::ThreadPriority priority);
    // A task that cannot be asked to stop; AbortThread then waits for its end.
    WaitForThreadedTask(const std::function<void()>& taskFunc, engine::ThreadPriority priority);
    ~WaitForThreadedTask();
    WaitForThreadedTask(const WaitForThreadedTask&) = delete;
    WaitForThreadedTask& operator=(const WaitForThreadedTask&) = delete;

    bool keepWaiting() const { return isRunning->load(); }
    // What a routine's wait reads.
    bool IsDone() const { return !keepWaiting(); }
    void AbortThread();

private:
    // Shared with the thread, which clears it when the task ends.
    std::shared_ptr<std::atomic<bool>> isRunning = std::make_shared<std::atomic<bool>>(true);
    std::unique_ptr<engine::WorkerThread> thread;
};
