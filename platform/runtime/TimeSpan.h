#pragma once
// A span of time in ticks of 100 ns, as the original library's TimeSpan.
#include <compare>
#include <cstdint>
#include <string>

namespace runtime {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                 milliseconds * TicksPerMillisecond) {}

    // The From* factories round to the nearest millisecond as the original does (FromSeconds(1.0004) is 1 s).
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan Zero() { return TimeSpan(); }

    constexpr int64_t Ticks() const { return ticks_; }
    // Whole components, truncated toward zero and carrying the span's sign.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
    // The totals multiply the ticks by the reciprocal of the ticks per unit, as the original does, so the last
    // bit matches its results; TotalMilliseconds stays within the milliseconds that Int64 ticks can hold.
    constexpr double TotalDays() const { return static_cast<double>(ticks_) * (1.0 / TicksPerDay); }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) * (1.0 / TicksPerHour); }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) * (1.0 / TicksPerMinute); }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) * (1.0 / TicksPerSecond); }
    constexpr double TotalMilliseconds() const {
        constexpr double kMax = static_cast<double>(INT64_MAX / TicksPerMillisecond);
        constexpr double kMin = static_cast<double>(INT64_MIN / TicksPerMillisecond);
        const double total = static_cast<double>(ticks_) * (1.0 / TicksPerMillisecond);
        return total > kMax ? kMax : (total < kMin ? kMin : total);
    }

    constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }
    constexpr TimeSpan Negate() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr TimeSpan& operator+=(TimeSpan other) {
        ticks_ += other.ticks_;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan other) {
        ticks_ -= other.ticks_;
        return *this;
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // The constant form "[-][d.]hh:mm:ss[.fffffff]" ("1.02:03:04", "00:00:01.5000000").
    std::string ToString() const;

private:
    int64_t ticks_ = 0;
};

inline std::string ToString(const TimeSpan& value) {
    return value.ToString();
}

}  // namespace runtime
