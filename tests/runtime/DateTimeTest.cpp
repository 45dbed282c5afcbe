/*
 * Checks dates and time spans: conversion between Unix time, UTC and local time, the replaceable
 * clock, text patterns in both directions, calendar arithmetic and its limits. Time zone and clock
 * belong to the whole process, so the tests that depend on them share a fixture that fixes the
 * zone first and puts both back afterwards. Three of those start from one known instant, where a
 * wrong offset shows up as a wrong hour. The remaining tests build their values from calendar
 * parts or text and need no fixed zone.
 */
#include "platform/runtime/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Exceptions.h"

namespace {

// 2024-05-17 01:41:03 UTC, a Friday.
constexpr int64_t kInstant = 1715910063;

// Runs each test in a fixed time zone and restores the process's zone and clock afterwards.
class TimeZoneTest : public testing::Test {
protected:
    // Changing the variable is not enough by itself: tzset makes the C library read it again.
    void SetZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    void SetUp() override {
        // Copied into a string before the zone is changed, since setenv may invalidate the pointer
        // that getenv returned.
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
        // In this notation the sign is reversed: the number is what must be added to local time to
        // reach UTC, so -8 means eight hours ahead. There is no summer-time rule.
        SetZone("CST-8");
    }
    void TearDown() override {
        runtime::Clock::SetNowOverride(std::nullopt);
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            // A variable that was absent is removed again, as an empty TZ is not the same as none.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when the process had no TZ at the start.
    std::optional<std::string> saved_;
};

TEST_F(TimeZoneTest, UnixSecondsToLocalAndUtcCalendar) {
    const auto local = runtime::DateTime::FromUnixSeconds(kInstant);
    EXPECT_EQ(local.Kind(), runtime::DateTimeKind::Local);
    EXPECT_EQ(local.ToString("yyyy-MM-dd HH.mm.ss"), "2024-05-17 09.41.03");
    EXPECT_EQ(local.ToUnixSeconds(), kInstant);

    const auto utc = runtime::DateTime::FromUnixSeconds(kInstant, runtime::DateTimeKind::Utc);
    EXPECT_EQ(utc.ToString("yyyy-MM-dd HH:mm:ss"), "2024-05-17 01:41:03");
    EXPECT_EQ(utc.ToUnixSeconds(), kInstant);
    // Ticks count calendar time in the value's own kind, so the two differ by eight hours until
    // one is converted.
    EXPECT_EQ(utc.ToLocalTime().Ticks(), local.Ticks());
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(runtime::DateTime(2024, 5, 17, 9, 41, 3, runtime::DateTimeKind::Local).ToUnixSeconds(), kInstant);
    EXPECT_EQ(runtime::DateTime::FromUnixSeconds(0, runtime::DateTimeKind::Utc), runtime::DateTime::UnixEpoch());
    // Seconds before the epoch count backwards across the day and year boundary.
    EXPECT_EQ(runtime::DateTime::FromUnixSeconds(-1, runtime::DateTimeKind::Utc).ToString("yyyy-MM-dd HH:mm:ss"),
              "1969-12-31 23:59:59");
}

TEST_F(TimeZoneTest, NowReadsTheSettableClock) {
    // The override is in milliseconds, so the instant is multiplied by 1000 and the extra 123 must
    // come back as the fraction.
    runtime::Clock::SetNowOverride(kInstant * 1000 + 123);
    const auto now = runtime::DateTime::Now();
    EXPECT_EQ(now.ToString("yyyy/MM/dd HH:mm:ss.fff"), "2024/05/17 09:41:03.123");
    EXPECT_EQ(runtime::DateTime::UtcNow().Hour(), 1);
    // Midnight of the local day, not of the UTC day.
    EXPECT_EQ(runtime::DateTime::Today().ToString("yyyy-MM-dd HH:mm:ss"), "2024-05-17 00:00:00");

    int64_t source = 5000;
    runtime::Clock::SetNowOverride(std::nullopt);
    // The source is called for every reading, so changing the variable from 5000 to 7000 shows up
    // at once without setting it again.
    runtime::Clock::SetSource([&source] { return source; });
    EXPECT_EQ(runtime::DateTime::UtcNow().ToUnixMilliseconds(), 5000);
    source = 7000;
    EXPECT_EQ(runtime::DateTime::UtcNow().ToUnixMilliseconds(), 7000);
    // Goes back to the real clock, which the year check below confirms. It must happen before the
    // test ends, because the lambda refers to a local variable.
    runtime::Clock::SetSource(nullptr);
    EXPECT_GT(runtime::DateTime::UtcNow().Year(), 2020);
}

struct PatternCase {
    const char* pattern;
    const char* expected;
};

// Twelve hours less 36 minutes after 01:41:03 UTC is 13:05:03, or 21:05:03 local. An hour past
// noon separates HH (21) from hh (09), and the one-digit minute and second show the padding.
TEST_F(TimeZoneTest, CustomAndStandardPatterns) {
    // 2024-05-17 21:05:03.120 local (UTC+8), a Friday.
    const auto t = runtime::DateTime::FromUnixMilliseconds((kInstant + 12 * 3600 - 36 * 60) * 1000 + 120);
    // A single letter is a standard pattern, while a leading % makes it a custom one: "d" gives
    // the whole date and "%d" just 17. With 120 milliseconds, "FFF" drops the trailing zero and
    // "fffffff" fills up to seven digits.
    const PatternCase cases[] = {
        {"yyyy-MM-dd HH.mm.ss", "2024-05-17 21.05.03"},
        {"yyyy/MM/dd", "2024/05/17"},
        {"HH:mm:ss", "21:05:03"},
        {"MM-dd", "05-17"},
        {"MM.dd", "05.17"},
        {"MM/dd", "05/17"},
        {"yyyyMMdd", "20240517"},
        {"yyyyMMddHHmmss", "20240517210503"},
        {"yyyy/MM/dd hh:mm:ss", "2024/05/17 09:05:03"},
        {"yyyy/MM/dd HH:mm:ss:ffff dddd", "2024/05/17 21:05:03:1200 Friday"},
        {"ss.FFF", "03.12"},
        {"ss.fffffff", "03.1200000"},
        {"h:m:s tt", "9:5:3 PM"},
        {"H t", "21 P"},
        {"d M yy y yyy", "17 5 24 24 2024"},
        {"ddd, MMM d MMMM", "Fri, May 17 May"},
        {"%z", "+8"},
        {"zz", "+08"},
        {"zzz", "+08:00"},
        {"%K", "+08:00"},
        {"%d", "17"},
        {"'at' HH\\h mm\"m\"", "at 21h 05m"},
        {"T", "21:05:03"},
        {"t", "21:05"},
        {"d", "05/17/2024"},
        {"s", "2024-05-17T21:05:03"},
        {"D", "Friday, 17 May 2024"},
        {"G", "05/17/2024 21:05:03"},
        {"r", "Fri, 17 May 2024 21:05:03 GMT"},  // written as it stands, not converted
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.ToString(c.pattern), c.expected) << c.pattern;
    EXPECT_EQ(t.ToString(), "05/17/2024 21:05:03");
    // At midnight the fraction is zero, so F writes nothing and takes the point before it away
    // too. The bar marks where the output ends.
    EXPECT_EQ(t.Date().ToString("ss.FFF|"), "00|");

    const auto utc = t.ToUniversalTime();
    EXPECT_EQ(utc.ToString("o"), "2024-05-17T13:05:03.1200000Z");
    EXPECT_EQ(utc.ToString("%z"), "+0");
    // A value built without a kind has no offset to write. The bar also keeps the pattern from
    // being a lone K, which is refused below.
    EXPECT_EQ(runtime::DateTime(2024, 5, 17).ToString("K|"), "|");

    // Too many fraction digits, an open quote, a backslash with nothing after it, a % without a
    // letter, a doubled %, and single letters that are no standard pattern.
    for (const char* bad : {"fffffffff", "'abc", "HH\\", "%", "%%", "Q", "K"}) {
        EXPECT_THROW(t.ToString(bad), runtime::FormatException) << bad;
    }
}

TEST_F(TimeZoneTest, OffsetsFollowSummerTime) {
    // Replaces the fixture's zone with one five hours behind UTC, whose summer time runs from the
    // second Sunday in March to the first Sunday in November. The saved zone is untouched, so the
    // teardown still restores it.
    SetZone("EST5EDT,M3.2.0,M11.1.0");
    const auto winter = runtime::DateTime::FromUnixSeconds(1705320000);  // 2024-01-15 12:00 UTC
    const auto summer = runtime::DateTime::FromUnixSeconds(1721044800);  // 2024-07-15 12:00 UTC
    EXPECT_EQ(winter.ToString("HH:mm %z"), "07:00 -5");
    EXPECT_EQ(summer.ToString("HH:mm zzz"), "08:00 -04:00");
    // The way back must use the offset valid on that date: five hours in January, four in July.
    EXPECT_EQ(winter.ToUnixSeconds(), 1705320000);
    EXPECT_EQ(summer.ToUnixSeconds(), 1721044800);
    EXPECT_EQ(summer.UtcOffset().TotalHours(), -4);
}

TEST(DateTime, ComponentsAndCalendarArithmetic) {
    const runtime::DateTime t(2024, 5, 17, 9, 41, 3, 250);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 5);
    EXPECT_EQ(t.Day(), 17);
    EXPECT_EQ(t.Hour(), 9);
    EXPECT_EQ(t.Minute(), 41);
    EXPECT_EQ(t.Second(), 3);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.DayOfWeek(), runtime::DayOfWeek::Friday);
    // A leap year: 31 + 29 + 31 + 30 days before May, plus 17.
    EXPECT_EQ(t.DayOfYear(), 138);
    EXPECT_EQ(runtime::DateTime(1, 1, 1).DayOfWeek(), runtime::DayOfWeek::Monday);
    EXPECT_EQ(runtime::DateTime(2024, 12, 31).DayOfYear(), 366);

    EXPECT_EQ(t.Date(), runtime::DateTime(2024, 5, 17));
    EXPECT_EQ(t.TimeOfDay(), runtime::TimeSpan(0, 9, 41, 3, 250));
    EXPECT_EQ(t.AddDays(15).ToString("yyyy-MM-dd HH:mm"), "2024-06-01 09:41");
    // 250 ms plus 1500 ms is 1750 ms, which carries one second and leaves 750.
    EXPECT_EQ(t.AddSeconds(1.5).Millisecond(), 750);
    EXPECT_EQ(t.AddSeconds(-0.0004), t);  // the original rounds added amounts to whole milliseconds
    EXPECT_EQ(t.AddHours(-10).ToString("MM-dd HH"), "05-16 23");
    // When the target month is too short, the day is cut to its last one: 29 in leap year 2024, 28
    // in 2023.
    EXPECT_EQ(runtime::DateTime(2024, 1, 31).AddMonths(1), runtime::DateTime(2024, 2, 29));
    EXPECT_EQ(runtime::DateTime(2023, 1, 31).AddMonths(1), runtime::DateTime(2023, 2, 28));
    EXPECT_EQ(runtime::DateTime(2024, 3, 15).AddMonths(-15), runtime::DateTime(2022, 12, 15));
    EXPECT_EQ(runtime::DateTime(2024, 2, 29).AddYears(1), runtime::DateTime(2025, 2, 28));

    // One day, hour, minute and second apart: each component reads 1, while the total is 86400 +
    // 3600 + 60 + 1 = 90061 seconds.
    const runtime::TimeSpan span = runtime::DateTime(2024, 5, 18, 10, 42, 4) - runtime::DateTime(2024, 5, 17, 9, 41, 3);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 1);
    EXPECT_EQ(span.Seconds(), 1);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 90061);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 90061.0 / 86400);
    EXPECT_LT(runtime::DateTime(2024, 5, 17), runtime::DateTime(2024, 5, 18));

    // A century year is a leap year only when 400 divides it.
    EXPECT_TRUE(runtime::DateTime::IsLeapYear(2000));
    EXPECT_FALSE(runtime::DateTime::IsLeapYear(1900));
    EXPECT_EQ(runtime::DateTime::DaysInMonth(2024, 2), 29);
}

TEST(DateTime, RefusesImpossibleValues) {
    EXPECT_THROW(runtime::DateTime(2023, 2, 29), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(runtime::DateTime(2024, 13, 1), runtime::ArgumentOutOfRangeException);
    // Hour 24 is refused, not carried into the next day.
    EXPECT_THROW(runtime::DateTime(2024, 1, 1, 24, 0, 0), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(runtime::DateTime(0, 1, 1), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(runtime::DateTime::MaxValue().AddDays(1), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(runtime::DateTime::MinValue().AddTicks(-1), runtime::ArgumentOutOfRangeException);
    // One month on would be January of the year 10000, past the last year allowed.
    EXPECT_THROW(runtime::DateTime(9999, 12, 1).AddMonths(1), runtime::ArgumentOutOfRangeException);
}

TEST(DateTime, ParseExact) {
    EXPECT_EQ(runtime::DateTime::ParseExact("2024-05-17 09:41:03", "yyyy-MM-dd HH:mm:ss"),
              runtime::DateTime(2024, 5, 17, 9, 41, 3));
    EXPECT_EQ(runtime::DateTime::ParseExact("20240229", "yyyyMMdd"), runtime::DateTime(2024, 2, 29));
    EXPECT_EQ(runtime::DateTime::ParseExact("2024/05/17 09:05:00 PM", "yyyy/MM/dd hh:mm:ss tt"),
              runtime::DateTime(2024, 5, 17, 21, 5, 0));
    // Twelve AM is hour 0, and the pattern puts the day first, so 1/2 is the first of February.
    EXPECT_EQ(runtime::DateTime::ParseExact("12:00:00 AM 1/2/2024", "hh:mm:ss tt d/M/yyyy"),
              runtime::DateTime(2024, 2, 1));
    EXPECT_EQ(runtime::DateTime::ParseExact("17 May 2024 09:41:03.5", "dd MMM yyyy HH:mm:ss.F"),
              runtime::DateTime(2024, 5, 17, 9, 41, 3, 500));
    EXPECT_EQ(runtime::DateTime::ParseExact("Fri 'x' 2024-05-17", "ddd \\'x\\' yyyy-MM-dd").Day(), 17);

    // Among the faults are a day that does not exist, missing digits, a trailing blank, hour 13 on
    // a twelve-hour clock, and a weekday that does not fit the date.
    for (const auto& [text, pattern] : std::initializer_list<std::pair<const char*, const char*>>{
             {"20230229", "yyyyMMdd"},
             {"2024-5-17", "yyyy-MM-dd"},
             {"2024-05-17 ", "yyyy-MM-dd"},
             {"2024-05-1", "yyyy-MM-dd"},
             {"24-05-17", "yyyy-MM-dd"},
             {"13:00 PM", "hh:mm tt"},
             {"Thu 2024-05-17", "ddd yyyy-MM-dd"},
             {"", "yyyy"},
         }) {
        EXPECT_THROW(runtime::DateTime::ParseExact(text, pattern), runtime::FormatException) << text;
        // The Try form refuses the same inputs by returning false where the other throws.
        runtime::DateTime out;
        EXPECT_FALSE(runtime::DateTime::TryParseExact(text, pattern, out)) << text;
    }
}

TEST(TimeSpan, ComponentsFactoriesAndText) {
    const auto span = runtime::TimeSpan::FromSeconds(90061.5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Milliseconds(), 500);
    // Days appear before a dot and the fraction has seven digits; the shorter texts below show
    // that both are left out when zero.
    EXPECT_EQ(span.ToString(), "1.01:01:01.5000000");
    EXPECT_EQ(runtime::TimeSpan::FromSeconds(-1).ToString(), "-00:00:01");
    EXPECT_EQ(runtime::TimeSpan::FromMinutes(90).ToString(), "01:30:00");
    // Amounts are rounded to whole milliseconds, so the extra 0.4 ms disappears.
    EXPECT_EQ(runtime::TimeSpan::FromSeconds(1.0004), runtime::TimeSpan::FromSeconds(1));
    // Every component carries the sign: minus one and a half hours is -1 hour and -30 minutes.
    EXPECT_EQ(runtime::TimeSpan::FromHours(-1.5).Minutes(), -30);
    EXPECT_DOUBLE_EQ(runtime::TimeSpan::FromDays(0.5).TotalHours(), 12);
    EXPECT_THROW(runtime::TimeSpan::FromSeconds(1e300), runtime::OverflowException);
}

}  // namespace
