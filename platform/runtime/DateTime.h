#pragma once
// A calendar date and time as the original library's DateTime: ticks of 100 ns since 0001-01-01 00:00 of the
// proleptic Gregorian calendar, and a kind that says whether the value is local time, UTC or unspecified.
// Local time is the process's time zone (the TZ environment variable; call tzset() after changing it).
//
//   auto now = runtime::DateTime::Now();                       // from runtime::Clock
//   now.ToString("yyyy-MM-dd HH.mm.ss");                       // "2024-05-17 09.41.03"
//   runtime::DateTime::FromUnixSeconds(ts).ToString("yyyy/MM/dd HH:mm:ss");
//
// Custom patterns: yyyy yyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H, hh h (12-hour clock), mm m, ss s,
// f to fffffff (fraction digits), F to FFFFFFF (the same without trailing zeros), tt t (AM/PM), z zz zzz (offset
// from UTC: "+8", "+08", "+08:00"), K (kind), g (era), ':' and '/' (invariant separators), '...' and "..."
// literals, '\' escapes the next character, '%' marks a one-letter custom pattern ("%z"). A pattern of a single
// letter is a standard pattern of the invariant culture: d "MM/dd/yyyy", D "dddd, dd MMMM yyyy", t "HH:mm",
// T "HH:mm:ss", f, F, g, G "MM/dd/yyyy HH:mm:ss", M "MMMM dd", Y "yyyy MMMM", s "yyyy-MM-ddTHH:mm:ss",
// u "yyyy-MM-dd HH:mm:ssZ", o "yyyy-MM-ddTHH:mm:ss.fffffffK", r "ddd, dd MMM yyyy HH:mm:ss GMT",
// U as F after converting to UTC. Only U converts; r writes the value as it stands.
// "z" fields show the local offset, a UTC value's zero; but a pattern with no date field before the "z", on a
// value within the calendar's first day (a time of day on its own), shows the current local offset whatever the
// kind. A bad pattern throws runtime::FormatException.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/TimeSpan.h"

namespace runtime {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    // Throws runtime::ArgumentOutOfRangeException when the ticks lie outside 0001-01-01 to 9999-12-31.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws runtime::ArgumentOutOfRangeException for an impossible date or time (month 13, 30 February...).
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    // The instant `seconds` (or milliseconds) after 1970-01-01 00:00 UTC, as local time (or as UTC).
    static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Local);
    static DateTime FromUnixMilliseconds(int64_t milliseconds, DateTimeKind kind = DateTimeKind::Local);
    // The instant this value stands for; local and unspecified values are read as local time.
    int64_t ToUnixSeconds() const;
    int64_t ToUnixMilliseconds() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Reads `text` laid out exactly as `pattern` (numeric fields, AM/PM, literals); the result's kind is
    // unspecified. Without date fields the date is today; with a month or day but no year, the current year.
    // Two-digit years stand for 1930 to 2029. The "." before an "F" fraction may be missing. "t" matches only
    // "A" or "P", "tt" "AM" or "PM" in any case; with a 24-hour or missing hour, "PM" before 12:00 and "AM" from
    // 12:00 are refused. Throws runtime::FormatException when the text does not match or names an impossible date.
    static DateTime ParseExact(std::string_view text, std::string_view pattern);
    static bool TryParseExact(std::string_view text, std::string_view pattern, DateTime& result);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    runtime::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    // The local offset from UTC at this value's instant (zero for a UTC value).
    TimeSpan UtcOffset() const;

    // The Add* operations keep the kind and throw runtime::ArgumentOutOfRangeException beyond the calendar's
    // range. Fractions are rounded to the nearest millisecond, as the original does.
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Keeps the day of the month when it exists, else takes the month's last day (31 January + 1 month).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return AddTicks(-value.Ticks()); }
    // Comparison looks at the ticks only, as the original does (the kind is ignored).
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // The invariant general form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    std::string ToString(std::string_view pattern) const;

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline std::string ToString(const DateTime& value) {
    return value.ToString();
}
inline std::string ToString(const DateTime& value, std::string_view format) {
    return format.empty() ? value.ToString() : value.ToString(format);
}

}  // namespace runtime
