#include "platform/engine/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
struct ClockState {
    bool simulated = false;
    double nowMs = 0;
};

ClockState& State() {
    static ClockState state;
    return state;
}
}  // namespace

int64_t Clock::NowUnixMs() {
    const ClockState& s = State();
    if (s.simulated) return static_cast<int64_t>(std::floor(s.nowMs));
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::SetNowUnixMs(int64_t ms) {
    State().simulated = true;
    State().nowMs = static_cast<double>(ms);
}

void Clock::AdvanceMs(int64_t ms) {
    if (State().simulated) State().nowMs += static_cast<double>(ms);
}

void Clock::UseSystemClock() { State() = ClockState{}; }

bool Clock::IsSimulated() { return State().simulated; }

void Clock::AdvanceSeconds(double seconds) {
    if (State().simulated) State().nowMs += seconds * 1000.0;
}

}  // namespace engine
