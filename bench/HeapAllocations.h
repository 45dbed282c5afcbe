#pragma once
// The number of plain heap allocations the calling thread has made so far (counted by the benchmark program's
// replaced global operator new). Per thread, so that what a benchmark counts is its own work and not that of a
// server or worker running beside it.
#include <cstdint>

int64_t HeapAllocations();
