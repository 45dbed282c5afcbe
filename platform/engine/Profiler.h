#pragma once
// The engine's profiler marks and memory figures. Samplers keep their name, and every begin and end does nothing.
// The memory figures are the process's own, read at each ask: the total reserved is its resident memory (VmRSS of
// /proc/self/status), the total allocated what the heap allocator has handed out and not taken back (mallinfo2),
// the unused reserved the first less the second (never below 0); the heap size is what the allocator holds from the
// system, the heap used what it has handed out. Tests may set the five figures.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Object;

class CustomSampler {
public:
    static std::shared_ptr<CustomSampler> Create(const std::string& name) {
        return std::shared_ptr<CustomSampler>(new CustomSampler(name));
    }
    const std::string& name() const { return name_; }
    void Begin() {}
    void Begin(const Object*) {}
    void End() {}

private:
    explicit CustomSampler(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

// Bytes.
struct MemoryFigures {
    int64_t totalReserved = 0;
    int64_t totalAllocated = 0;
    int64_t totalUnusedReserved = 0;
    int64_t heapSize = 0;
    int64_t heapUsed = 0;
};

class Profiler {
public:
    static void BeginSample(const std::string&, const Object* = nullptr) {}
    static void EndSample() {}

    static int64_t GetTotalReservedMemoryLong();
    static int64_t GetTotalAllocatedMemoryLong();
    static int64_t GetTotalUnusedReservedMemoryLong();
    static int64_t GetMonoHeapSizeLong();
    static int64_t GetMonoUsedSizeLong();

    // Figures reported instead of the process's own (any thread); nullopt goes back to the process's.
    static void SetMemoryFigures(std::optional<MemoryFigures> figures);

private:
    static MemoryFigures Figures();
};

}  // namespace engine
