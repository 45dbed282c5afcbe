/*
 * Reads the device clock and derives server time from it through one stored offset, which
 * SetServerCurrTimestamp computes and the server-side methods apply. Until an offset is set it is
 * 0, so server time equals device time. Timestamps become local date-times through GetDateTime,
 * and the text methods format those. The methods on date texts all cut their numbers out through
 * DatePart, which is where malformed input throws. Apart from the offset and the last server
 * timestamp, the methods here keep no state.
 */
#include "services/time/DateTimeMgr.h"

#include <cmath>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"

namespace {

// Only the part asked for must be present: "202403" still yields a year and a month, and throws
// for the day. With start 4 and length 2, "20240315" gives "03", hence 3.
int32_t DatePart(const std::string& dateStr, size_t start, size_t length) {
    if (dateStr.size() < start + length)
        throw runtime::ArgumentOutOfRangeException("[DateTimeMgr]Not a yyyyMMdd text: " + dateStr);
    return runtime::Parse<int32_t>(std::string_view(dateStr).substr(start, length));
}

}  // namespace

int64_t DateTimeMgr::GetCurrTimestamp() {
    // Integer division drops the started second, so 1999 ms gives 1.
    return runtime::Clock::NowUnixMilliseconds() / 1000;
}

std::string DateTimeMgr::GetCurrTimestampInfo() {
    return std::to_string(GetCurrTimestamp());
}

void DateTimeMgr::SetServerCurrTimestamp(int64_t timestamp) {
    // This stays at the value last given and does not advance; the running server time comes from
    // the offset alone.
    m_ServerTickTimeStamp = timestamp;
    // With the device at 1000 and the server at 940 the offset is 60; when the device reaches
    // 1010, GetServerCurrTimestamp gives 950.
    m_ServerTimeOffset = static_cast<int32_t>(GetCurrTimestamp() - timestamp);
}

int64_t DateTimeMgr::GetServerCurrTimestamp() const {
    return GetCurrTimestamp() - m_ServerTimeOffset;
}

runtime::DateTime DateTimeMgr::GetServerCurrDateTime() const {
    return GetDateTime(GetServerCurrTimestamp());
}

runtime::DateTime DateTimeMgr::GetDateTime(int64_t timestamp) {
    return runtime::DateTime::FromUnixSeconds(timestamp);
}

int64_t DateTimeMgr::GetCurrTimeInterval(int64_t timestamp) {
    return timestamp - GetCurrTimestamp();
}

int64_t DateTimeMgr::GetServerCurrTimeInterval(int64_t timestamp) const {
    // This is timestamp - (device now - offset) rearranged, so it agrees with
    // GetServerCurrTimestamp.
    return timestamp + m_ServerTimeOffset - GetCurrTimestamp();
}

int32_t DateTimeMgr::GetInteralDay(uint64_t timestamp) const {
    const int64_t seconds = static_cast<int64_t>(timestamp) + m_ServerTimeOffset - GetCurrTimestamp();
    // Rounding goes up, toward later times: 90000 s ahead is 1.04 days and gives 2, exactly 86400
    // s gives 1, and 90000 s ago gives -1. The division must be a floating one, since an integer
    // division would drop the part day before the ceiling sees it.
    return static_cast<int32_t>(std::ceil(static_cast<float>(seconds) / 86400.0f));
}

runtime::DateTime DateTimeMgr::GetCurrDateTime() {
    return runtime::DateTime::Now();
}

double DateTimeMgr::GetTimeStamp(const runtime::DateTime& dateTime) {
    // UnixEpochTicks is counted in UTC, so a local time has to be converted before the
    // subtraction, or the result would be off by the zone's offset.
    const runtime::DateTime utc = dateTime.ToUniversalTime();
    // The cast comes before the division so that the fraction of a second survives.
    return static_cast<double>(utc.Ticks() - runtime::DateTime::UnixEpochTicks) / runtime::TimeSpan::TicksPerSecond;
}

double DateTimeMgr::GetTimeStampInMilliSecond(const runtime::DateTime& dateTime) {
    return GetTimeStamp(dateTime) * 1000;
}

int32_t DateTimeMgr::GetCurrTimeZone() {
    return runtime::DateTime::Now().UtcOffset().Hours();
}

int32_t DateTimeMgr::GetNowYear() {
    return runtime::DateTime::Now().Year();
}
int32_t DateTimeMgr::GetNowMonth() {
    return runtime::DateTime::Now().Month();
}
int32_t DateTimeMgr::GetNowDay() {
    return runtime::DateTime::Now().Day();
}
int32_t DateTimeMgr::GetNowHour() {
    return runtime::DateTime::Now().Hour();
}
int32_t DateTimeMgr::GetNowMinute() {
    return runtime::DateTime::Now().Minute();
}
int32_t DateTimeMgr::GetNowSecond() {
    return runtime::DateTime::Now().Second();
}
int32_t DateTimeMgr::GetNowMillisecond() {
    return runtime::DateTime::Now().Millisecond();
}

float DateTimeMgr::Millisecond2Second(uint32_t millisecond) {
    return millisecond == 0 ? 0.0f : static_cast<float>(millisecond) / 1000.0f;
}

std::string DateTimeMgr::GetMSMTimeUID() {
    return std::to_string(GetNowMinute()) + std::to_string(GetNowSecond()) + std::to_string(GetNowMillisecond());
}

// An interval of 3725 gives second 5 and 62 total minutes, which split into hour 1 and minute 2.
// An interval of -65 gives 0, -1 and -5.
void DateTimeMgr::GetIntervalHMS(int64_t interval, int32_t& hour, int32_t& minute, int32_t& second) {
    second = static_cast<int32_t>(interval % 60);
    const int64_t totalMinutes = interval / 60;
    hour = static_cast<int32_t>(totalMinutes / 60);
    minute = static_cast<int32_t>(totalMinutes % 60);
}

// There is no hour to carry into, so 3725 gives minute 62 and second 5.
void DateTimeMgr::GetIntervalMS(int64_t interval, int32_t& minute, int32_t& second) {
    second = static_cast<int32_t>(interval % 60);
    minute = static_cast<int32_t>(interval / 60);
}

std::string DateTimeMgr::GetIntervalHMSTextEn(int64_t interval) {
    int32_t hour, minute, second;
    GetIntervalHMS(interval, hour, minute, second);
    return runtime::Format("{0:00}:{1:00}:{2:00}", hour, minute, second);
}

std::string DateTimeMgr::GetIntervalHMSTextCn(int64_t interval) {
    int32_t hour, minute, second;
    GetIntervalHMS(interval, hour, minute, second);
    // The separators are full-width colons, which take several bytes each in UTF-8, so the byte
    // length differs from that of the En form.
    return runtime::Format("{0:00}：{1:00}：{2:00}", hour, minute, second);
}

std::string DateTimeMgr::GetIntervalMSTextEn(int64_t interval) {
    int32_t minute, second;
    GetIntervalMS(interval, minute, second);
    return runtime::Format("{0:00}:{1:00}", minute, second);
}

std::string DateTimeMgr::GetIntervalMSTextCn(int64_t interval) {
    int32_t minute, second;
    GetIntervalMS(interval, minute, second);
    return runtime::Format("{0:00}：{1:00}", minute, second);
}

// The argument is a point in time in Unix seconds, not a length of time as in the interval texts
// above.
std::string DateTimeMgr::GetIntervalDateSimpleString(int64_t timestamp) {
    return DateTimeToSimpleString(GetDateTime(timestamp));
}

std::string DateTimeMgr::DateTimeToSimpleString(const runtime::DateTime& dateTime) {
    return dateTime.ToString("yyyy/MM/dd");
}

std::string DateTimeMgr::DateTimeToMMdd(const runtime::DateTime& dateTime) {
    return dateTime.ToString("MM/dd");
}

std::string DateTimeMgr::DateTimeToYYYYMMDD(const runtime::DateTime& dateTime) {
    return dateTime.ToString("yyyyMMdd");
}

std::string DateTimeMgr::DateTimeToString(const runtime::DateTime& dateTime) {
    return dateTime.ToString("yyyy/MM/dd HH:mm:ss");
}

std::string DateTimeMgr::DateTimeToDetailString(const runtime::DateTime& dateTime) {
    return dateTime.ToString("yyyy/MM/dd HH:mm:ss:ffff dddd");
}

std::string DateTimeMgr::TimestampToString(int64_t timestamp) {
    return DateTimeToString(GetDateTime(timestamp));
}

int32_t DateTimeMgr::GetYearByDateStr(const std::string& dateStr) {
    return DatePart(dateStr, 0, 4);
}
int32_t DateTimeMgr::GetMonthByDateStr(const std::string& dateStr) {
    return DatePart(dateStr, 4, 2);
}
int32_t DateTimeMgr::GetDayByDateStr(const std::string& dateStr) {
    return DatePart(dateStr, 6, 2);
}

runtime::DateTime DateTimeMgr::GetDateTimeBy_yyyyMMddStr(const std::string& dateStr) {
    // The Local kind makes GetTimeStamp convert the date through the device's zone instead of
    // taking it as UTC.
    return runtime::DateTime(GetYearByDateStr(dateStr), GetMonthByDateStr(dateStr), GetDayByDateStr(dateStr),
                             runtime::DateTimeKind::Local);
}

int32_t DateTimeMgr::GetMonthDuration(const std::string& oldDateStr, const std::string& newDateStr) {
    // Days play no part: "20231130" to "20240201" is 1 * 12 + 2 - 11 = 3, and the last day of one
    // month to the first of the next is 1. An older new date gives a negative count.
    return (GetYearByDateStr(newDateStr) - GetYearByDateStr(oldDateStr)) * 12 + GetMonthByDateStr(newDateStr) -
           GetMonthByDateStr(oldDateStr);
}

int32_t DateTimeMgr::GetMonthDuration(const runtime::DateTime& oldDateTime, const runtime::DateTime& newDateTime) {
    return (newDateTime.Year() - oldDateTime.Year()) * 12 + newDateTime.Month() - oldDateTime.Month();
}

runtime::DateTime DateTimeMgr::FirstDayOfMonth(const runtime::DateTime& dateTime) {
    // Day 15 moves back 14 days and day 1 stays where it is.
    return dateTime.AddDays(1 - dateTime.Day());
}

runtime::DateTime DateTimeMgr::LastDayOfMonth(const runtime::DateTime& dateTime) {
    // Stepping from the first of the month avoids any need for the month's length: 10 February
    // 2024 goes to 1 February, 1 March, then 29 February. Adding the month to a late day instead
    // could meet a shorter month.
    return FirstDayOfMonth(dateTime).AddMonths(1).AddDays(-1);
}
