/*
 * Reports memory figures either from values set by SetMemoryFigures or from a fresh reading of the
 * process. Every getter goes through Figures and takes its own snapshot, so two getters called in
 * a row may describe different moments. The set figures are the only shared state, guarded by one
 * mutex.
 */
#include "platform/engine/Profiler.h"

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer replaces the heap allocator, so mallinfo2 sees none of its blocks; it reports its own.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" size_t __sanitizer_get_heap_size();
#endif

namespace engine {
namespace {

struct ProfilerState {
    std::mutex lock;
    std::optional<MemoryFigures> set;
};

// A function-local static is built on first use, and that construction is thread-safe.
ProfilerState& State() {
    static ProfilerState state;
    return state;
}

int64_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind with position 0 tests only the start of the line. "VmRSS: 1234 kB" yields 1234 *
        // 1024 = 1263616; a missing file, line or number yields 0.
        if (line.rfind("VmRSS:", 0) != 0)
            continue;
        std::istringstream value(line.substr(6));
        int64_t kib = 0;
        return value >> kib ? kib * 1024 : 0;
    }
    return 0;
}

MemoryFigures ProcessFigures() {
    MemoryFigures figures;
    figures.totalReserved = ResidentBytes();
#if defined(__SANITIZE_ADDRESS__)
    figures.heapSize = static_cast<int64_t>(__sanitizer_get_heap_size());
    figures.heapUsed = static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    // Blocks the allocator maps separately are counted in hblkhd and not in arena or uordblks, so
    // they are added to both sums.
    figures.heapSize = static_cast<int64_t>(heap.arena + heap.hblkhd);
    figures.heapUsed = static_cast<int64_t>(heap.uordblks + heap.hblkhd);
#endif
    figures.totalAllocated = figures.heapUsed;
    // Allocated memory that was never touched is not resident, so the difference can be negative:
    // 60 MiB resident with 100 MiB allocated gives 0.
    figures.totalUnusedReserved = std::max<int64_t>(0, figures.totalReserved - figures.totalAllocated);
    return figures;
}

}  // namespace

MemoryFigures Profiler::Figures() {
    {
        // The lock covers only the copy of the set figures; the slower process reading runs after
        // its release.
        std::lock_guard guard(State().lock);
        if (State().set)
            return *State().set;
    }
    return ProcessFigures();
}

int64_t Profiler::GetTotalReservedMemoryLong() {
    return Figures().totalReserved;
}
int64_t Profiler::GetTotalAllocatedMemoryLong() {
    return Figures().totalAllocated;
}
int64_t Profiler::GetTotalUnusedReservedMemoryLong() {
    return Figures().totalUnusedReserved;
}
int64_t Profiler::GetMonoHeapSizeLong() {
    return Figures().heapSize;
}
int64_t Profiler::GetMonoUsedSizeLong() {
    return Figures().heapUsed;
}

void Profiler::SetMemoryFigures(std::optional<MemoryFigures> figures) {
    std::lock_guard guard(State().lock);
    State().set = figures;
}

}  // namespace engine
