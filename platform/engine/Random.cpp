#include "platform/engine/Random.h"

#include <chrono>

namespace engine {

namespace {
// xorshift128, seeded from the clock at start-up like the engine's own source.
struct State {
    uint32_t x, y, z, w;
};

State Seeded(uint32_t seed) {
    State s{seed, 0, 0, 0};
    // The same spreading as a Mersenne Twister initialisation, so nearby seeds give unrelated streams.
    s.y = 1812433253u * (s.x ^ (s.x >> 30)) + 1u;
    s.z = 1812433253u * (s.y ^ (s.y >> 30)) + 2u;
    s.w = 1812433253u * (s.z ^ (s.z >> 30)) + 3u;
    if ((s.x | s.y | s.z | s.w) == 0)
        s.w = 1;
    return s;
}

State& Global() {
    static State state =
        Seeded(static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return state;
}

uint32_t Next() {
    State& s = Global();
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}
}  // namespace

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min)
        return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
    // 23 bits over 2^23 - 1 so both 0 and 1 can come out.
    return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) {
    const float t = Value();
    float v = min + (max - min) * t;
    // Guard against rounding past the upper end.
    if ((min <= max && v > max) || (min > max && v < max))
        v = max;
    return v;
}

void Random::InitState(uint32_t seed) {
    Global() = Seeded(seed);
}

}  // namespace engine
