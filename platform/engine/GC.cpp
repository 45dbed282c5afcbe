/*
 * Counts collection requests and keeps one collector mode for the process, telling listeners when
 * it changes. The count is atomic; the mode, the listeners and the next id share one lock.
 */
#include "platform/engine/GC.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

std::atomic<int64_t> collectCount{0};

struct ModeState {
    std::mutex lock;
    GarbageCollector::Mode mode = GarbageCollector::Mode::Enabled;
    int32_t nextId = 1;
    // Shared ownership lets a snapshot of the list keep a listener alive after it has been
    // removed.
    std::vector<std::pair<int32_t, std::shared_ptr<GarbageCollector::ModeChanged>>> listeners;
};

ModeState& State() {
    static ModeState state;
    return state;
}

}  // namespace

void GC::Collect() {
    ++collectCount;
}

int64_t GC::CollectCount() {
    return collectCount.load();
}

GarbageCollector::Mode GarbageCollector::GCMode() {
    ModeState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.mode;
}

void GarbageCollector::SetGCMode(Mode mode) {
    ModeState& state = State();
    // The listeners run from a copy with the lock released, so they may themselves set the mode or
    // add and remove listeners; under the lock that would deadlock. A listener removed during the
    // calls may still be called once.
    std::vector<std::pair<int32_t, std::shared_ptr<ModeChanged>>> snapshot;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.mode == mode)
            return;
        state.mode = mode;
        snapshot = state.listeners;
    }
    for (const auto& [id, listener] : snapshot)
        (*listener)(mode);
}

int32_t GarbageCollector::AddGCModeChanged(ModeChanged listener) {
    ModeState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // Ids count up from 1 and are not reused after a removal.
    const int32_t id = state.nextId++;
    state.listeners.emplace_back(id, std::make_shared<ModeChanged>(std::move(listener)));
    return id;
}

void GarbageCollector::RemoveGCModeChanged(int32_t id) {
    ModeState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

const char* GarbageCollector::ModeName(Mode mode) {
    switch (mode) {
        case Mode::Disabled:
            return "Disabled";
        case Mode::Enabled:
            return "Enabled";
        case Mode::Manual:
            return "Manual";
    }
    return "Unknown";
}

}  // namespace engine
