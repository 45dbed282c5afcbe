#pragma once
// The wall clock. By default it is the system clock. Tests (and the simulated harness) set it to a fixed
// instant; from then on it advances only with the frames (each Tick adds its unscaled delta), so the wall
// clock and frame time stay in step. While an Engine lives, runtime::Clock (and so runtime::DateTime) reads
// this clock. Safe to read from any thread.
#include <cstdint>

namespace engine {

class Clock {
public:
    // Milliseconds since 1970-01-01 UTC.
    static int64_t NowUnixMs();
    static int64_t NowUnixSeconds() {
        int64_t ms = NowUnixMs();
        return ms / 1000 - ((ms % 1000 != 0) && ms < 0);
    }
    static void SetNowUnixMs(int64_t ms);
    static void AdvanceMs(int64_t ms);
    // Back to the system clock.
    static void UseSystemClock();
    static bool IsSimulated();

private:
    friend class Engine;
    static void AdvanceSeconds(double seconds);
};

}  // namespace engine
