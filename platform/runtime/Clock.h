#pragma once
// The wall clock that DateTime::Now and DateTime::UtcNow read. By default it is the system clock; the engine
// forwards its own clock here, and tests fix the time with an override. Safe to use from any thread.
#include <cstdint>
#include <functional>
#include <optional>

namespace runtime {

class Clock {
public:
    // Milliseconds since 1970-01-01 00:00 UTC.
    static int64_t NowUnixMilliseconds();
    // A fixed time, or std::nullopt to return to the source.
    static void SetNowOverride(std::optional<int64_t> unixMilliseconds);
    // Where the time comes from when no override is set; an empty function restores the system clock.
    static void SetSource(std::function<int64_t()> unixMillisecondsSource);
    static int64_t SystemUnixMilliseconds();
};

}  // namespace runtime
