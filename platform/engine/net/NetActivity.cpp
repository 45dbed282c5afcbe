/*
 * Keeps a process-wide count of running operations, atomic so that threads may share it.
 */
#include "platform/engine/net/NetActivity.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int64_t> g_inProgress{0};
}  // namespace

NetActivity::NetActivity() {
    ++g_inProgress;
}

NetActivity::~NetActivity() {
    End();
}

void NetActivity::End() {
    // The destructor calls End too; without this check, an ended operation would be subtracted
    // twice.
    if (!running_)
        return;
    running_ = false;
    --g_inProgress;
}

int64_t NetActivity::InProgress() {
    return g_inProgress.load();
}

}  // namespace engine
