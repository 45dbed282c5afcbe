/*
 * Tests device time, server time, calendar helpers and interval texts of DateTimeMgr. The fixture
 * fixes the wall clock and the time zone, which belong to the whole process, and puts both back
 * after each test. Server time is derived from the device clock and an offset held by the manager
 * object, so a test sets the server timestamp first and then moves the clock. The interval and
 * calendar suites at the end run without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Exceptions.h"
#include "services/time/DateTimeMgr.h"

namespace {

// A fixed wall clock in a fixed time zone; both are put back afterwards.
class DateTimeMgrTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ"))
            savedTz_ = tz;
        UseZone("CST-8");  // eight hours east of UTC, no daylight saving
        SetNow(kNow);
    }
    void TearDown() override {
        runtime::Clock::SetNowOverride(std::nullopt);
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    static void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        // The C library keeps the zone it has parsed, and localtime_r need not look at TZ again by
        // itself.
        tzset();
    }
    static void SetNow(int64_t unixSeconds, int64_t milliseconds = 0) {
        runtime::Clock::SetNowOverride(unixSeconds * 1000 + milliseconds);
    }

    // 2024-02-28 15:59:59 UTC, 23:59:59 in the zone above: one second before a local day boundary.
    static constexpr int64_t kNow = 1709135999;

    // The framework builds a new fixture object for each test, so the server offset starts at 0
    // every time.
    DateTimeMgr mgr;
    std::optional<std::string> savedTz_;
};

TEST_F(DateTimeMgrTest, DeviceTimeIsUnixSeconds) {
    EXPECT_EQ(DateTimeMgr::GetCurrTimestamp(), kNow);
    EXPECT_EQ(DateTimeMgr::GetCurrTimestampInfo(), "1709135999");
    // With 999 ms, rounding would already show the next second.
    SetNow(kNow, 999);
    EXPECT_EQ(DateTimeMgr::GetCurrTimestamp(), kNow);  // truncated
    // The last time field has four digits and counts ten-thousandths of a second, so 999 ms reads
    // 9990.
    EXPECT_EQ(DateTimeMgr::DateTimeToDetailString(DateTimeMgr::GetCurrDateTime()),
              "2024/02/28 23:59:59:9990 Wednesday");
    EXPECT_EQ(DateTimeMgr::GetCurrTimeZone(), 8);
    EXPECT_EQ(DateTimeMgr::GetNowYear(), 2024);
    EXPECT_EQ(DateTimeMgr::GetNowMonth(), 2);
    EXPECT_EQ(DateTimeMgr::GetNowDay(), 28);
    EXPECT_EQ(DateTimeMgr::GetNowHour(), 23);
    EXPECT_EQ(DateTimeMgr::GetNowMinute(), 59);
    EXPECT_EQ(DateTimeMgr::GetNowSecond(), 59);
    EXPECT_EQ(DateTimeMgr::GetNowMillisecond(), 999);
    // The result joins 59, 59 and 999 without separators.
    EXPECT_EQ(DateTimeMgr::GetMSMTimeUID(), "5959999");
}

TEST_F(DateTimeMgrTest, ServerOffset) {
    EXPECT_EQ(mgr.ServerTimeOffset(), 0);
    EXPECT_EQ(mgr.GetServerCurrTimestamp(), DateTimeMgr::GetCurrTimestamp());

    mgr.SetServerCurrTimestamp(kNow - 30);  // the server is 30 s behind the device
    // The offset is device time minus server time, so it is positive when the server is behind,
    // and server time is the device clock minus the offset.
    EXPECT_EQ(mgr.ServerTimeOffset(), 30);
    EXPECT_EQ(mgr.ServerTickTimeStamp(), kNow - 30);
    EXPECT_EQ(mgr.GetServerCurrTimestamp(), kNow - 30);
    // Measured from server time: (kNow + 100) - (kNow - 30) = 130. The static variant below
    // measures from the device clock and gives 100.
    EXPECT_EQ(mgr.GetServerCurrTimeInterval(kNow + 100), 130);
    EXPECT_EQ(DateTimeMgr::GetCurrTimeInterval(kNow + 100), 100);
    EXPECT_EQ(DateTimeMgr::GetCurrTimeInterval(kNow - 5), -5);

    SetNow(kNow + 10);  // the offset holds while the device clock runs on
    EXPECT_EQ(mgr.GetServerCurrTimestamp(), kNow - 20);

    mgr.SetServerCurrTimestamp(kNow + 3610);  // and a server ahead of the device
    // The device clock now stands at kNow + 10, so the offset is 10 - 3610 = -3600. Setting a new
    // server time replaces the old offset of 30.
    EXPECT_EQ(mgr.ServerTimeOffset(), -3600);
    EXPECT_EQ(mgr.GetServerCurrTimestamp(), kNow + 3610);
}

TEST_F(DateTimeMgrTest, DayBoundariesFollowTheLocalDate) {
    // Equal clocks give an offset of 0, so moving the device clock by one second carries the
    // server date over midnight, here into a leap day.
    mgr.SetServerCurrTimestamp(kNow);
    const runtime::DateTime stored = mgr.GetServerCurrDateTime();
    EXPECT_EQ(DateTimeMgr::DateTimeToString(stored), "2024/02/28 23:59:59");

    SetNow(kNow + 1);
    const runtime::DateTime next = mgr.GetServerCurrDateTime();
    EXPECT_EQ(DateTimeMgr::DateTimeToString(next), "2024/02/29 00:00:00");
    EXPECT_NE(next.Date(), stored.Date());
    EXPECT_EQ(DateTimeMgr::GetDateTime(kNow).Date(), stored.Date());

    // The same instant is a different day in a zone behind UTC.
    UseZone("EST5");
    // kNow + 1 is 16:00:00 UTC, and five hours back is 11:00 on the 28th.
    EXPECT_EQ(DateTimeMgr::TimestampToString(kNow + 1), "2024/02/28 11:00:00");
    EXPECT_EQ(DateTimeMgr::GetCurrTimeZone(), -5);
}

TEST_F(DateTimeMgrTest, DaylightSavingKeepsUnixTimeAndLocalDates) {
    // One hour east of UTC, and two from the last Sunday in March to the last Sunday in October.
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    SetNow(1719784799);  // 2024-06-30 23:59:59 summer time
    mgr.SetServerCurrTimestamp(1719784799);
    EXPECT_EQ(DateTimeMgr::GetCurrTimestamp(), 1719784799);
    EXPECT_EQ(mgr.ServerTimeOffset(), 0);
    EXPECT_EQ(DateTimeMgr::DateTimeToString(mgr.GetServerCurrDateTime()), "2024/06/30 23:59:59");
    EXPECT_EQ(DateTimeMgr::GetCurrTimeZone(), 2);
    // The way back from local time must use the summer offset of that date; the winter offset
    // would miss by 3600 seconds.
    EXPECT_EQ(DateTimeMgr::GetTimeStamp(DateTimeMgr::GetDateTime(1719784799)), 1719784799.0);
    // Winter dates use the winter offset.
    EXPECT_EQ(DateTimeMgr::TimestampToString(1704067200), "2024/01/01 01:00:00");
}

TEST_F(DateTimeMgrTest, TimeStampsOfDateTimes) {
    const runtime::DateTime midnight(2024, 2, 29, 0, 0, 0, 250, runtime::DateTimeKind::Local);
    // Local midnight on the 29th is kNow + 1 = 1709136000, and 250 ms add 0.25.
    EXPECT_DOUBLE_EQ(DateTimeMgr::GetTimeStamp(midnight), 1709136000.25);
    EXPECT_DOUBLE_EQ(DateTimeMgr::GetTimeStampInMilliSecond(midnight), 1709136000250.0);
    // A DateTime built without a kind is counted as local time, so 08:00 in this zone is the Unix
    // epoch.
    EXPECT_DOUBLE_EQ(DateTimeMgr::GetTimeStamp(runtime::DateTime(1970, 1, 1, 8, 0, 0)), 0.0);
    EXPECT_EQ(DateTimeMgr::GetDateTime(0).ToString("yyyy-MM-dd HH:mm"), "1970-01-01 08:00");
}

TEST_F(DateTimeMgrTest, InteralDayCountsPartsOfDaysAsDays) {
    // The 30 seconds between the clocks show which one is used: against the device clock,
    // serverNow + 1 would already lie in the past and not count as a day.
    mgr.SetServerCurrTimestamp(kNow - 30);
    const uint64_t serverNow = static_cast<uint64_t>(mgr.GetServerCurrTimestamp());
    EXPECT_EQ(mgr.GetInteralDay(serverNow + 1), 1);
    EXPECT_EQ(mgr.GetInteralDay(serverNow + 86400), 1);
    // Days are rounded up, so 86400 seconds are one day and one second more makes two.
    EXPECT_EQ(mgr.GetInteralDay(serverNow + 86401), 2);
    EXPECT_EQ(mgr.GetInteralDay(serverNow + 10 * 86400), 10);
    EXPECT_EQ(mgr.GetInteralDay(serverNow), 0);
    // A past timestamp must not wrap around to a huge positive count in unsigned arithmetic.
    EXPECT_LE(mgr.GetInteralDay(serverNow - 86400 * 2), 0);
}

// One interval in seconds with its four expected texts. The En texts use the ASCII colon and the
// Cn texts the full-width one.
struct IntervalCase {
    int64_t interval;
    const char* hmsEn;
    const char* hmsCn;
    const char* msEn;
    const char* msCn;
};

class DateTimeInterval : public testing::TestWithParam<IntervalCase> {};

TEST_P(DateTimeInterval, Texts) {
    const IntervalCase& c = GetParam();
    EXPECT_EQ(DateTimeMgr::GetIntervalHMSTextEn(c.interval), c.hmsEn);
    EXPECT_EQ(DateTimeMgr::GetIntervalHMSTextCn(c.interval), c.hmsCn);
    EXPECT_EQ(DateTimeMgr::GetIntervalMSTextEn(c.interval), c.msEn);
    EXPECT_EQ(DateTimeMgr::GetIntervalMSTextCn(c.interval), c.msCn);
}

// The leading unit is not capped: 25 * 3600 + 61 gives 25 hours, or 25 * 60 + 1 = 1501 minutes.
// Two digits are a minimum width, so 100 hours keep three. For negative intervals each nonzero
// part carries its own sign.
INSTANTIATE_TEST_SUITE_P(Cases, DateTimeInterval,
                         testing::Values(IntervalCase{0, "00:00:00", "00：00：00", "00:00", "00：00"},
                                         IntervalCase{3725, "01:02:05", "01：02：05", "62:05", "62：05"},
                                         IntervalCase{25 * 3600 + 61, "25:01:01", "25：01：01", "1501:01", "1501：01"},
                                         IntervalCase{59, "00:00:59", "00：00：59", "00:59", "00：59"},
                                         IntervalCase{360000, "100:00:00", "100：00：00", "6000:00", "6000：00"},
                                         IntervalCase{-5, "00:00:-05", "00：00：-05", "00:-05", "00：-05"},
                                         IntervalCase{-3725, "-01:-02:-05", "-01：-02：-05", "-62:-05", "-62：-05"}));

TEST(DateTimeIntervalParts, TruncateTowardZero) {
    int32_t h = 0, m = 0, s = 0;
    DateTimeMgr::GetIntervalHMS(90061, h, m, s);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::tuple{h, m, s}), (std::tuple{25, 1, 1}));
    DateTimeMgr::GetIntervalHMS(-61, h, m, s);
    // -61 seconds is 0 hours, -1 minute and -1 second; rounding down would give -1 hour instead.
    EXPECT_EQ((std::tuple{h, m, s}), (std::tuple{0, -1, -1}));
    DateTimeMgr::GetIntervalMS(3725, m, s);
    EXPECT_EQ((std::tuple{m, s}), (std::tuple{62, 5}));
    // A whole-number division would lose the half second.
    EXPECT_EQ(DateTimeMgr::Millisecond2Second(1500), 1.5f);
    EXPECT_EQ(DateTimeMgr::Millisecond2Second(0), 0.0f);
    EXPECT_EQ(DateTimeMgr::Millisecond2Second(1), 0.001f);
}

// No clock or zone is fixed here, so cases added to this suite must not depend on either.
TEST(DateTimeCalendar, DateTextsAndMonths) {
    const runtime::DateTime date(2024, 2, 9, 7, 5, 3, 120, runtime::DateTimeKind::Local);
    EXPECT_EQ(DateTimeMgr::DateTimeToSimpleString(date), "2024/02/09");
    EXPECT_EQ(DateTimeMgr::DateTimeToMMdd(date), "02/09");
    EXPECT_EQ(DateTimeMgr::DateTimeToYYYYMMDD(date), "20240209");
    EXPECT_EQ(DateTimeMgr::DateTimeToString(date), "2024/02/09 07:05:03");
    EXPECT_EQ(DateTimeMgr::DateTimeToDetailString(date), "2024/02/09 07:05:03:1200 Friday");

    EXPECT_EQ(DateTimeMgr::GetYearByDateStr("20231215"), 2023);
    EXPECT_EQ(DateTimeMgr::GetMonthByDateStr("20231215"), 12);
    EXPECT_EQ(DateTimeMgr::GetDayByDateStr("20231215"), 15);
    // Only year and month count: 21 days across the new year are one month, and swapping the dates
    // flips the sign.
    EXPECT_EQ(DateTimeMgr::GetMonthDuration("20231215", "20240105"), 1);
    EXPECT_EQ(DateTimeMgr::GetMonthDuration("20240105", "20231215"), -1);
    // (2024 - 2022) * 12 + (2 - 11) = 15.
    EXPECT_EQ(DateTimeMgr::GetMonthDuration(runtime::DateTime(2022, 11, 30), runtime::DateTime(2024, 2, 1)), 15);
    EXPECT_EQ(DateTimeMgr::GetDateTimeBy_yyyyMMddStr("20240229"), runtime::DateTime(2024, 2, 29));

    for (int day : {1, 15, 29}) {
        const runtime::DateTime inFebruary(2024, 2, day, 13, 45, 10);
        // Only the day changes; the time of day is kept. The loop includes the first and the last
        // day, which must map to themselves.
        EXPECT_EQ(DateTimeMgr::LastDayOfMonth(inFebruary), runtime::DateTime(2024, 2, 29, 13, 45, 10));
        EXPECT_EQ(DateTimeMgr::FirstDayOfMonth(inFebruary), runtime::DateTime(2024, 2, 1, 13, 45, 10));
    }
    // The month after December belongs to the next year, which a calculation by way of the next
    // month has to handle.
    EXPECT_EQ(DateTimeMgr::LastDayOfMonth(runtime::DateTime(2023, 12, 31)), runtime::DateTime(2023, 12, 31));
    EXPECT_EQ(DateTimeMgr::LastDayOfMonth(runtime::DateTime(2023, 2, 10)), runtime::DateTime(2023, 2, 28));
}

TEST(DateTimeCalendar, MalformedDateTextsThrow) {
    EXPECT_THROW(DateTimeMgr::GetYearByDateStr("202"), runtime::ArgumentOutOfRangeException);
    // Seven characters leave only one for the two-digit day, a range error; letters in a field of
    // full length are a format error.
    EXPECT_THROW(DateTimeMgr::GetDayByDateStr("2024021"), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTimeMgr::GetMonthByDateStr("2024ab01"), runtime::FormatException);
    // The digits are well formed, but 2023 has no 29 February.
    EXPECT_THROW(DateTimeMgr::GetDateTimeBy_yyyyMMddStr("20230229"), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTimeMgr::GetMonthDuration("x", "20240105"), runtime::ArgumentOutOfRangeException);
}

}  // namespace
