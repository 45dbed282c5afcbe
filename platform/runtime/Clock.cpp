/*
 * Answers with the current time in milliseconds, preferring a fixed override, then an installed
 * source, then the system clock. The two setters and the reader share one process-wide state and
 * take its mutex for each access.
 */
#include "platform/runtime/Clock.h"

#include <chrono>
#include <mutex>

namespace runtime {

namespace {

struct ClockState {
    std::mutex mutex;
    std::optional<int64_t> override;
    std::function<int64_t()> source;
};

ClockState& State() {
    // Constructed on first use, which the language does once even when several threads arrive
    // together.
    static ClockState state;
    return state;
}

}  // namespace

int64_t Clock::SystemUnixMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::NowUnixMilliseconds() {
    std::function<int64_t()> source;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (state.override)
            return *state.override;
        // Copied under the lock, so SetSource can replace the stored function while this copy is
        // still running.
        source = state.source;
    }
    // The source runs outside the lock, so it may itself read the clock's settings.
    return source ? source() : SystemUnixMilliseconds();
}

void Clock::SetNowOverride(std::optional<int64_t> unixMilliseconds) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.override = unixMilliseconds;
}

void Clock::SetSource(std::function<int64_t()> unixMillisecondsSource) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.source = std::move(unixMillisecondsSource);
}

}  // namespace runtime
