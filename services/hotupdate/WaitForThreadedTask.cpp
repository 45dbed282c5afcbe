/*
 * Runs a function on a worker thread and clears a shared flag when it ends, joining the thread at
 * the latest on destruction.
 */
#include "services/hotupdate/WaitForThreadedTask.h"

#include <exception>
#include <string>
#include <utility>

#include "framework/log/LogUtil.h"

WaitForThreadedTask::WaitForThreadedTask(TaskFunc taskFunc, engine::ThreadPriority priority) {
    thread = std::make_unique<engine::WorkerThread>(
        [running = isRunning, taskFunc = std::move(taskFunc)](std::stop_token stop) {
            // An exception leaving a thread function would normally end the program; caught here,
            // it still lets the flag below be cleared.
            try {
                if (taskFunc)
                    taskFunc(std::move(stop));
            } catch (const std::exception& e) {
                LogUtil::LogError(std::string("[WaitForThreadedTask]The task failed: ") + e.what());
            }
            running->store(false);
        },
        priority);
}

WaitForThreadedTask::WaitForThreadedTask(const std::function<void()>& taskFunc, engine::ThreadPriority priority)
    : WaitForThreadedTask(TaskFunc([taskFunc](std::stop_token) {
                              if (taskFunc)
                                  taskFunc();
                          }),
                          priority) {}

WaitForThreadedTask::~WaitForThreadedTask() {
    AbortThread();
}

void WaitForThreadedTask::AbortThread() {
    isRunning->store(false);
    if (!thread)
        return;
    // The stop is only a request, so Join blocks until the task notices it or finishes.
    thread->RequestStop();
    thread->Join();
}
