#pragma once
// The pages of the in-app console.
#include <cstdint>

enum class DebugType : int32_t { Log = 0, Memory = 1, System = 2, Screen = 3, Quality = 4, Environment = 5 };
