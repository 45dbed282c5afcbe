/*
 * Starts a thread that first tries to set its own priority and then runs the body; destroying the
 * object asks the body to stop and waits for it.
 */
#include "platform/engine/WorkerThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace engine {
namespace {

// Niceness steps around the process's own: each priority step is five steps of niceness.
int NicenessOf(ThreadPriority priority) {
    // Highest gives (2 - 4) * 5 = -10 and Lowest gives 10; a lower niceness gets more processor
    // time.
    return (static_cast<int>(ThreadPriority::Normal) - static_cast<int>(priority)) * 5;
}

bool ApplyPriority(ThreadPriority priority) {
    if (priority == ThreadPriority::Normal)
        return true;
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    // A niceness of -1 is a valid result, so only errno, cleared first, can tell a failure.
    errno = 0;
    const int base = ::getpriority(PRIO_PROCESS, 0);
    if (errno != 0)
        return false;
    return ::setpriority(PRIO_PROCESS, tid, base + NicenessOf(priority)) == 0;
}

}  // namespace

WorkerThread::WorkerThread(Body body, ThreadPriority priority) : priority_(priority) {
    thread_ = std::jthread([this, body = std::move(body)](std::stop_token stop) {
        priorityApplied_ = ApplyPriority(priority_);
        body(std::move(stop));
    });
}

WorkerThread::~WorkerThread() {
    RequestStop();
    Join();
}

void WorkerThread::Join() {
    if (thread_.joinable())
        thread_.join();
}

}  // namespace engine
