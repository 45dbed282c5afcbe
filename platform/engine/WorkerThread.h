#pragma once
// One background thread running one body, at a priority given as the original engine's thread priorities. The
// priority is best effort: it is applied to the thread's scheduling niceness where the system allows it (raising
// it usually needs a privilege) and otherwise left as the system gives it; the body runs either way.
//
// The body gets a stop token; RequestStop sets it and the body is expected to check it between its units of
// work. The thread is always joined (by Join or the destructor), never detached.
#include <atomic>
#include <functional>
#include <stop_token>
#include <thread>

namespace engine {

enum class ThreadPriority { Lowest = 0, BelowNormal = 1, Normal = 2, AboveNormal = 3, Highest = 4 };

class WorkerThread {
public:
    using Body = std::function<void(std::stop_token)>;

    WorkerThread(Body body, ThreadPriority priority);
    // Requests the stop and joins.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void RequestStop() { thread_.request_stop(); }
    // Waits for the body to end; at once when it has ended or was joined before. Never from the body itself.
    void Join();
    ThreadPriority priority() const { return priority_; }
    // Whether the system took the priority; known once the body has started.
    bool PriorityApplied() const { return priorityApplied_.load(); }

private:
    ThreadPriority priority_;
    std::atomic<bool> priorityApplied_{false};
    std::jthread thread_;
};

}  // namespace engine
