#pragma once
// The number of plain heap allocations the benchmark program has made so far (counted by its replaced
// operator new).
#include <cstdint>

int64_t BenchHeapAllocations();
