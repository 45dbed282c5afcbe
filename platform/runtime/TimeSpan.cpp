/*
 * Turns fractional durations into 100 ns ticks and formats ticks as text. The public factories
 * differ only in the milliseconds per unit they hand to one shared helper, which does the
 * checking, rounding and scaling, so a result from them is a whole number of milliseconds.
 * Formatting works on an unsigned magnitude and writes the sign separately.
 */
#include "platform/runtime/TimeSpan.h"

#include <cmath>
#include <cstdio>

#include "platform/runtime/Exceptions.h"

namespace runtime {

namespace {

// The original rounds each From* value to whole milliseconds, half away from zero.
TimeSpan Interval(double value, double millisecondsPerUnit) {
    // NaN must be caught first: its comparisons are false, so it would pass the range check below
    // and reach the integer cast.
    if (std::isnan(value))
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    // The cast below truncates toward zero, so adding half a unit with the value's sign rounds:
    // 1.0004 s gives 1000.4 + 0.5 = 1000.9, hence 1000 ms.
    const double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double kLimit = 922337203685477.0;  // Int64 ticks expressed in milliseconds
    // Infinities end here too. Within the limit, the multiplication by 10,000 below cannot
    // overflow int64_t.
    if (milliseconds > kLimit || milliseconds < -kLimit)
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(static_cast<int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1'000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1.0);
}

std::string TimeSpan::ToString() const {
    const bool negative = ticks_ < 0;
    // Negating in unsigned arithmetic also covers INT64_MIN, whose magnitude does not fit in
    // int64_t.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    const uint64_t days = magnitude / TicksPerDay;
    const uint64_t rest = magnitude % TicksPerDay;
    const auto hours = static_cast<unsigned>(rest / TicksPerHour);
    const auto minutes = static_cast<unsigned>((rest / TicksPerMinute) % 60);
    const auto seconds = static_cast<unsigned>((rest / TicksPerSecond) % 60);
    const auto fraction = static_cast<unsigned>(rest % TicksPerSecond);
    char text[64];
    int length = 0;
    if (negative)
        text[length++] = '-';
    if (days > 0)
        length += std::snprintf(text + length, sizeof text - length, "%llu.", static_cast<unsigned long long>(days));
    length += std::snprintf(text + length, sizeof text - length, "%02u:%02u:%02u", hours, minutes, seconds);
    if (fraction > 0)
        length += std::snprintf(text + length, sizeof text - length, ".%07u", fraction);
    return std::string(text, static_cast<size_t>(length));
}

}  // namespace runtime
