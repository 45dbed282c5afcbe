#pragma once
// The managed-memory collector of the original runtime. Memory here is released when its last owner lets go, so
// a collection frees nothing; the calls are counted, and the collector's mode is recorded with its change event.
#include <cstdint>
#include <functional>

namespace engine {

class GC {
public:
    static void Collect();
    static void WaitForPendingFinalizers() {}
    // How many collections were asked for in this process.
    static int64_t CollectCount();
};

class GarbageCollector {
public:
    enum class Mode : int32_t { Disabled = 0, Enabled = 1, Manual = 2 };
    using ModeChanged = std::function<void(Mode)>;

    // Enabled until set otherwise; process-wide, as the runtime's collector is.
    static Mode GCMode();
    // Records the mode; a change raises the change event with the new mode, calling the listeners as they
    // stood when it began, in the order added (any thread may set, add or remove).
    static void SetGCMode(Mode mode);
    // Returns an id for RemoveGCModeChanged.
    static int32_t AddGCModeChanged(ModeChanged listener);
    static void RemoveGCModeChanged(int32_t id);

    // "Disabled", "Enabled" or "Manual".
    static const char* ModeName(Mode mode);
};

}  // namespace engine
