#pragma once
#include <cstdint>

enum class TimerMode : int32_t {
    Normal = 0,  // fires once
    Repeat = 1,  // fires every duration
};
