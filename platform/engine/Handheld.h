#pragma once
// The engine's one-shot handheld vibration; each call is counted (nothing moves).
#include <cstdint>

namespace engine {

struct Handheld {
    static void Vibrate() { ++vibrations; }
    static inline int32_t vibrations = 0;
};

}  // namespace engine
