#include "bench/HeapAllocations.h"

#include <cstddef>
#include <new>

namespace {
thread_local int64_t t_heapAllocations = 0;
constexpr std::align_val_t kDefaultAlignment{__STDCPP_DEFAULT_NEW_ALIGNMENT__};
}  // namespace

// Counts every plain allocation of the benchmark program; the array, nothrow and sized forms reach these
// through the library's defaults. The memory itself comes from the library's aligned forms, left as they are.
void* operator new(std::size_t size) {
    ++t_heapAllocations;
    return ::operator new(size, kDefaultAlignment);
}
void operator delete(void* p) noexcept {
    ::operator delete(p, kDefaultAlignment);
}
void operator delete(void* p, std::size_t) noexcept {
    ::operator delete(p, kDefaultAlignment);
}

int64_t HeapAllocations() {
    return t_heapAllocations;
}
