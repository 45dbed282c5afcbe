#pragma once
// The program's clock: device and server time as Unix timestamps in whole seconds, the offset between the
// device and the game server, and the conversions, counts and texts of times and intervals.
//
// Server time is the device timestamp minus ServerTimeOffset; every time that decides a reward is a server
// time. Local date-times are in the device's time zone, with the offset that zone has at that instant, so a
// timestamp's calendar day is the device's local date at that instant.
#include <cstdint>
#include <string>

#include "framework/mgr/BaseMgr.h"
#include "platform/runtime/DateTime.h"

class DateTimeMgr : public BaseMgr<DateTimeMgr> {
public:
    DateTimeMgr() = default;

    // The Unix epoch as a local date-time, with the offset the device's zone had on that date. Timestamps are
    // counted in true Unix seconds rather than as a local wall-clock difference from it, so that they do not
    // shift under daylight saving or after a zone changes its offset.
    static inline const runtime::DateTime StartTimestampDT = runtime::DateTime::FromUnixSeconds(0);

    // Clock and offset.
    static int64_t GetCurrTimestamp();
    static std::string GetCurrTimestampInfo();
    // Stores the server's timestamp and the offset device minus server.
    void SetServerCurrTimestamp(int64_t timestamp);
    int64_t GetServerCurrTimestamp() const;
    runtime::DateTime GetServerCurrDateTime() const;
    static runtime::DateTime GetDateTime(int64_t timestamp);
    // The timestamp minus device now (no offset); negative once it has passed.
    static int64_t GetCurrTimeInterval(int64_t timestamp);
    // The timestamp minus server now.
    int64_t GetServerCurrTimeInterval(int64_t timestamp) const;
    // Whole days from server now to a later server timestamp, any part of a day counting as a day; a time
    // already passed gives 0 or a negative count.
    int32_t GetInteralDay(uint64_t timestamp) const;
    static runtime::DateTime GetCurrDateTime();
    // Seconds, with fraction, from the Unix epoch to the date-time (read as local time unless it is UTC).
    static double GetTimeStamp(const runtime::DateTime& dateTime);
    static double GetTimeStampInMilliSecond(const runtime::DateTime& dateTime);
    // The local offset from UTC in whole hours ("+5:30" gives 5).
    static int32_t GetCurrTimeZone();
    static int32_t GetNowYear();
    static int32_t GetNowMonth();
    static int32_t GetNowDay();
    static int32_t GetNowHour();
    static int32_t GetNowMinute();
    static int32_t GetNowSecond();
    static int32_t GetNowMillisecond();
    static float Millisecond2Second(uint32_t millisecond);
    // Minute, second and millisecond of the local clock written one after the other ("5" "7" "31" is "5731").
    static std::string GetMSMTimeUID();

    int32_t ServerTimeOffset() const { return m_ServerTimeOffset; }
    void SetServerTimeOffset(int32_t value) { m_ServerTimeOffset = value; }
    int64_t ServerTickTimeStamp() const { return m_ServerTickTimeStamp; }
    void SetServerTickTimeStamp(int64_t value) { m_ServerTickTimeStamp = value; }

    // Intervals in seconds. Divisions truncate toward zero and remainders keep the interval's sign, so a
    // negative interval gives negative parts; hours are not wrapped at 24 nor minutes (in the MS forms) at 60.
    static void GetIntervalHMS(int64_t interval, int32_t& hour, int32_t& minute, int32_t& second);
    static void GetIntervalMS(int64_t interval, int32_t& minute, int32_t& second);
    static std::string GetIntervalHMSTextEn(int64_t interval);  // "01:02:05"
    static std::string GetIntervalHMSTextCn(int64_t interval);  // "01：02：05"
    static std::string GetIntervalMSTextEn(int64_t interval);   // "62:05"
    static std::string GetIntervalMSTextCn(int64_t interval);   // "62：05"
    static std::string GetIntervalDateSimpleString(int64_t timestamp);

    // Date texts.
    static std::string DateTimeToSimpleString(const runtime::DateTime& dateTime);  // "yyyy/MM/dd"
    static std::string DateTimeToMMdd(const runtime::DateTime& dateTime);          // "MM/dd"
    static std::string DateTimeToYYYYMMDD(const runtime::DateTime& dateTime);      // "yyyyMMdd"
    static std::string DateTimeToString(const runtime::DateTime& dateTime);        // "yyyy/MM/dd HH:mm:ss"
    static std::string DateTimeToDetailString(const runtime::DateTime& dateTime);  // "... HH:mm:ss:ffff dddd"
    static std::string TimestampToString(int64_t timestamp);

    // Calendar operations on "yyyyMMdd" texts: a short text throws runtime::ArgumentOutOfRangeException, a
    // non-numeric one runtime::FormatException, an impossible date runtime::ArgumentOutOfRangeException.
    static int32_t GetYearByDateStr(const std::string& dateStr);
    static int32_t GetMonthByDateStr(const std::string& dateStr);
    static int32_t GetDayByDateStr(const std::string& dateStr);
    static runtime::DateTime GetDateTimeBy_yyyyMMddStr(const std::string& dateStr);
    // (new year - old year) * 12 + new month - old month.
    static int32_t GetMonthDuration(const std::string& oldDateStr, const std::string& newDateStr);
    static int32_t GetMonthDuration(const runtime::DateTime& oldDateTime, const runtime::DateTime& newDateTime);
    // The same time of day on the first or the last day of the date's month.
    static runtime::DateTime FirstDayOfMonth(const runtime::DateTime& dateTime);
    static runtime::DateTime LastDayOfMonth(const runtime::DateTime& dateTime);

private:
    int32_t m_ServerTimeOffset = 0;
    int64_t m_ServerTickTimeStamp = 0;
};
