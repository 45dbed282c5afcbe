#pragma once
// The engine's global random source: one state shared by every draw. The program never seeds it; tests may.
#include <cstdint>

namespace engine {

class Random {
public:
    // Integer in [min, max); returns min when max <= min.
    static int32_t Range(int32_t min, int32_t max);
    // Float in [min, max], both ends included; the arguments may come in either order.
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float Value();
    // Reseeds the global state (tests only).
    static void InitState(uint32_t seed);
};

}  // namespace engine
