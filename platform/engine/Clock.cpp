/*
 * Gives the wall time in milliseconds from the system clock or, once an instant has been set, from
 * a simulated time kept in microseconds.
 */
#include "platform/engine/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {

namespace {
// Read from any thread (the runtime's date functions use this clock); written on the main thread.
struct ClockState {
    std::atomic<bool> simulated{false};
    std::atomic<int64_t> nowMicros{0};
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Rounds down, also before 1970: -1500 microseconds give -2 ms, where plain division gives -1.
int64_t FloorDivide(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace

int64_t Clock::NowUnixMs() {
    const ClockState& s = State();
    if (s.simulated.load())
        return FloorDivide(s.nowMicros.load(), 1000);
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::SetNowUnixMs(int64_t ms) {
    // The time is stored before the flag, so a reader that sees the simulation on finds this
    // instant.
    State().nowMicros.store(ms * 1000);
    State().simulated.store(true);
}

void Clock::AdvanceMs(int64_t ms) {
    if (State().simulated.load())
        State().nowMicros.fetch_add(ms * 1000);
}

void Clock::UseSystemClock() {
    State().simulated.store(false);
    State().nowMicros.store(0);
}

bool Clock::IsSimulated() {
    return State().simulated.load();
}

void Clock::AdvanceSeconds(double seconds) {
    // Microseconds keep what whole milliseconds would lose: a 1/60 s frame adds 16667.
    if (State().simulated.load())
        State().nowMicros.fetch_add(static_cast<int64_t>(std::llround(seconds * 1e6)));
}

}  // namespace engine
