/*
 * Keeps a moment as a count of ticks since 0001-01-01 00:00 plus a kind, and derives calendar
 * fields, Unix times, shifted dates and text from that count. Dates become day numbers and then
 * ticks on the way in, and the getters run the same arithmetic backwards. Conversions between
 * local time and UTC ask the C library for the zone's offset. ParseExact and ToString walk one
 * pattern language, in which a single letter is first expanded to a full pattern. The current time
 * comes from Clock, which also supplies the date fields that a parsed pattern leaves out.
 */
#include "platform/runtime/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "platform/runtime/Ascii.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Exceptions.h"

namespace runtime {

namespace {

// Links the two day counts used below: ticks start at 0001-01-01, while DaysFromCivil and
// CivilFromDays count from 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;  // 719162
constexpr char kBadPattern[] = "Input string was not in a correct format.";
constexpr char kBadDate[] = "Year, Month, and Day parameters describe an un-representable DateTime.";
constexpr char kBadTime[] = "Hour, Minute, and Second parameters describe an un-representable DateTime.";
constexpr char kNoMatch[] = "String was not recognized as a valid DateTime.";

// The name tables serve both parsing and formatting, so the text is English whatever the process
// locale. Sunday comes first because the index is compared with, and taken from, the DayOfWeek
// value.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbreviations[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Division that rounds towards minus infinity, where C++ rounds towards zero. Moments before 1970
// need it: -1 ms divided by 1000 gives 0 with a plain division, but here the remainder is non-zero
// and the signs differ, so the result is second -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day falls at the very end. 1970-01-01 therefore starts as year 1969.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // Days since 1 March. The months from March on follow a 31, 30, 31, 30, 31 rhythm that adds up
    // to 153 days per five months, which the integer division reproduces. For 1 January the
    // shifted month is 10, and (153 * 10 + 2) / 5 gives 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 is the number of days from 0000-03-01 to
    // 1970-01-01. For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives
    // 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil: it moves the origin back to 0000-03-01, then peels off the era,
// the year within it, the day of the March-based year and the month.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Removes the leap days before dividing by 365. The last term covers the final day of an era:
    // for 2000-02-29 doe is 146096, and (146096 - 100 + 4 - 1) / 365 gives 399, where leaving out
    // the 1 would give 400 and spill into the next era.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous March-based year, so the calendar year
    // is one higher for them.
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

Civil CivilOfTicks(int64_t ticks) {
    // The plain division is already a floor here, because the ticks of a DateTime are not
    // negative.
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysToUnixEpoch);
}

int64_t DateToTicks(int year, int month, int day) {
    // The order of the tests matters: DaysInMonth throws its own error for a bad month, so the
    // month is checked before the call and the caller gets the message about the whole date.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month)) {
        throw ArgumentOutOfRangeException(kBadDate);
    }
    return (DaysFromCivil(year, month, day) + kDaysToUnixEpoch) * TimeSpan::TicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw ArgumentOutOfRangeException(kBadTime);
    }
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

// AddTicks and AddMonths call this with -1 once they know a result is out of range, so both raise
// the same exception.
void CheckTicks(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
    }
}

// The local offset from UTC, in seconds, at the UTC instant `unixSeconds`.
int64_t LocalOffsetAt(int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    std::tm local{};
    // When the C library can't represent the instant the offset becomes 0, so local time then
    // equals UTC. The _r form fills the caller's own struct instead of a shared static one.
    if (!localtime_r(&t, &local))
        return 0;
    // Seconds east of UTC, so adding it to a UTC time gives local time.
    return local.tm_gmtoff;
}

// The offset is looked up at the instant being converted, so summer and winter dates get their
// own. The result can fall outside the valid tick range near either end of the calendar, which is
// why both callers clamp it.
int64_t UtcTicksToLocal(int64_t utcTicks) {
    const int64_t unixSeconds = FloorDiv(utcTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
    return utcTicks + LocalOffsetAt(unixSeconds) * TimeSpan::TicksPerSecond;
}

// The UTC instant of a local calendar time. A time that does not exist (skipped by a change to summer time) or
// exists twice is resolved as the C library's mktime resolves it.
int64_t LocalTicksToUtc(int64_t localTicks) {
    // The opposite direction can't look up the offset directly, since the offset depends on the
    // UTC instant being sought. The local time is broken into calendar fields and mktime finds the
    // instant.
    const Civil c = CivilOfTicks(localTicks);
    const int64_t inDay = localTicks % TimeSpan::TicksPerDay;
    std::tm tm{};
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = static_cast<int>(inDay / TimeSpan::TicksPerHour);
    tm.tm_min = static_cast<int>((inDay / TimeSpan::TicksPerMinute) % 60);
    tm.tm_sec = static_cast<int>((inDay / TimeSpan::TicksPerSecond) % 60);
    // A negative value asks mktime to work out for itself whether summer time applies; 0 or 1
    // would assert one or the other.
    tm.tm_isdst = -1;
    const time_t t = mktime(&tm);
    const int64_t wholeSeconds = localTicks - localTicks % TimeSpan::TicksPerSecond;
    if (t == static_cast<time_t>(-1))
        return localTicks;  // out of the C library's range: treat as UTC
    // The offset is the local time read as if it were UTC, minus the real instant. At 12:00 in a
    // zone two hours ahead, t stands for 10:00 and the offset is 7200. Subtracting it from
    // localTicks, not from the whole seconds, keeps the fraction of a second that mktime can't
    // carry.
    const int64_t offset = (wholeSeconds - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond - t;
    return localTicks - offset * TimeSpan::TicksPerSecond;
}

// Counts how often the character at `i` repeats.
int RepeatCount(std::string_view pattern, size_t i) {
    size_t j = i + 1;
    while (j < pattern.size() && pattern[j] == pattern[i])
        ++j;
    return static_cast<int>(j - i);
}

void AppendDigits(std::string& out, int64_t value, int minDigits) {
    // Large enough for any int64_t, which needs at most 20 characters with its sign.
    char text[24];
    auto result = std::to_chars(text, text + sizeof text, value);
    const int count = static_cast<int>(result.ptr - text);
    // minDigits is a minimum width, not a limit: 7 with a width of 4 becomes "0007", while 2024
    // with a width of 1 stays "2024".
    if (count < minDigits)
        out.append(static_cast<size_t>(minDigits - count), '0');
    out.append(text, result.ptr);
}

// Turns a one-letter pattern into the full pattern it stands for; other letters are a format
// error. Text such as 'GMT' is quoted because its M would otherwise be read as a month field.
std::string_view ExpandStandard(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
        case 'U':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            throw FormatException(kBadPattern);
    }
}

void AppendOffset(std::string& out, TimeSpan offset, int count) {
    // The sign is taken from the total minutes before splitting, so an offset of less than an hour
    // keeps its minus. For -210 minutes, a count of 1 writes "-3", 2 writes "-03", and 3 or more
    // writes "-03:30".
    int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    out += minutes < 0 ? '-' : '+';
    if (minutes < 0)
        minutes = -minutes;
    AppendDigits(out, minutes / 60, count == 1 ? 1 : 2);
    if (count >= 3) {
        out += ':';
        AppendDigits(out, minutes % 60, 2);
    }
}

// Reads a quoted literal starting after the opening quote at `i`; "\" escapes the next character.
size_t ReadQuoted(std::string_view pattern, size_t i, std::string& literal) {
    // Remembers which quote opened the literal, so the other kind can appear inside it unescaped.
    // The text is appended to the given string, which lets ToString pass its output directly, and
    // the returned index is just past the closing quote.
    const char quote = pattern[i++];
    while (i < pattern.size()) {
        const char ch = pattern[i++];
        if (ch == quote)
            return i;
        if (ch == '\\') {
            if (i >= pattern.size())
                throw FormatException(kBadPattern);
            literal += pattern[i++];
        } else {
            literal += ch;
        }
    }
    // The pattern ended before the closing quote.
    throw FormatException(kBadPattern);
}

// Fields gathered by ParseExact.
struct ParsedFields {
    // In the date fields -1 means that the pattern did not supply one, which digits read from the
    // text can't produce. Missing time fields mean midnight. A field that occurs twice keeps its
    // last value.
    int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;  // ticks
    int dayOfWeek = -1;
    int meridiem = -1;  // 0 AM, 1 PM
    bool hour12 = false;
};

// A cursor over the input text. Match and Name leave the position alone when they fail, but Digits
// may already have passed some digits, so a caller that wants to go on after a failure must work
// on a copy. A copy is cheap, as it holds just a view and an index.
class TextReader {
public:
    explicit TextReader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Previous() const { return pos_ > 0 ? text_[pos_ - 1] : '\0'; }
    bool Match(char ch) {
        if (AtEnd() || text_[pos_] != ch)
            return false;
        ++pos_;
        return true;
    }
    bool Match(std::string_view literal) {
        if (text_.substr(pos_, literal.size()) != literal)
            return false;
        pos_ += literal.size();
        return true;
    }
    // Reads minDigits to maxDigits decimal digits.
    bool Digits(int minDigits, int maxDigits, int64_t& value) {
        value = 0;
        int count = 0;
        // Stops at maxDigits even if more digits follow, which is what lets adjacent fields such
        // as "yyyyMMdd" split "20240131" correctly.
        while (count < maxDigits && !AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_++] - '0');
            ++count;
        }
        return count >= minDigits;
    }
    // Reads one of the names (any letter case), longest first; gives its index.
    bool Name(const char* const* names, int count, int& index) {
        int best = -1;
        size_t bestLength = 0;
        for (int k = 0; k < count; ++k) {
            const std::string_view name = names[k];
            if (name.size() > bestLength && EqualsIgnoreCaseAscii(text_.substr(pos_, name.size()), name)) {
                best = k;
                bestLength = name.size();
            }
        }
        if (best < 0)
            return false;
        pos_ += bestLength;
        index = best;
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Reads one field, or a run of literal characters, into f. False means that the text doesn't fit,
// while an exception means that the pattern itself is wrong. Ranges such as month 13 are left to
// the DateTime constructor at the end of ParseExactImpl.
bool ParseToken(TextReader& in, char ch, int count, ParsedFields& f) {
    int64_t value = 0;
    // A single letter accepts one or two digits, so "d" reads both "5" and "15"; a doubled letter
    // needs exactly two, so "dd" rejects "5".
    const int minDigits = count == 1 ? 1 : count;
    const int maxDigits = count == 1 ? 2 : count;
    switch (ch) {
        case 'y':
            if (count <= 2) {
                if (!in.Digits(minDigits, maxDigits, value))
                    return false;
                // Two-digit years stand for 1930 to 2029.
                f.year = static_cast<int>(value < 30 ? 2000 + value : (value < 100 ? 1900 + value : value));
            } else {
                if (!in.Digits(count, count, value))
                    return false;
                f.year = static_cast<int>(value);
            }
            return true;
        case 'M':
            if (count <= 2) {
                if (!in.Digits(minDigits, maxDigits, value))
                    return false;
                f.month = static_cast<int>(value);
                return true;
            } else {
                int index = 0;
                if (!in.Name(count == 3 ? kMonthAbbreviations : kMonthNames, 12, index))
                    return false;
                // Name returns a zero-based index, while months start at 1.
                f.month = index + 1;
                return true;
            }
        case 'd':
            if (count <= 2) {
                if (!in.Digits(minDigits, maxDigits, value))
                    return false;
                f.day = static_cast<int>(value);
                return true;
            } else {
                int index = 0;
                if (!in.Name(count == 3 ? kDayAbbreviations : kDayNames, 7, index))
                    return false;
                // A weekday name doesn't set the date. It is kept aside and compared with the
                // finished date in ParseExactImpl.
                f.dayOfWeek = index;
                return true;
            }
        case 'h':
        case 'H':
            if (!in.Digits(minDigits, std::min(maxDigits, 2), value))
                return false;
            f.hour = static_cast<int>(value);
            // Tells ParseExactImpl which rules to apply to the hour, since a designator may come
            // before or after it in the pattern.
            f.hour12 = ch == 'h';
            return true;
        case 'm':
            if (!in.Digits(minDigits, std::min(maxDigits, 2), value))
                return false;
            f.minute = static_cast<int>(value);
            return true;
        case 's':
            if (!in.Digits(minDigits, std::min(maxDigits, 2), value))
                return false;
            f.second = static_cast<int>(value);
            return true;
        case 'f':
        case 'F': {
            if (count > 7)
                throw FormatException(kBadPattern);
            int64_t digits = 0;
            // "F" fields may be shorter or absent.
            TextReader probe = in;
            int read = 0;
            while (read < count && probe.Digits(1, 1, value)) {
                digits = digits * 10 + value;
                ++read;
            }
            if (ch == 'f' && read != count)
                return false;
            in = probe;
            // Scales the digits read to seven places, which makes them ticks. "12" read by "FFF"
            // gives 12 after two digits, and five more factors of ten make 1200000 ticks, or 0.12
            // seconds.
            for (int k = read; k < 7; ++k)
                digits *= 10;
            f.fraction = digits;
            return true;
        }
        case 't': {
            // "t" takes the designator's first letter as written ("A", "P"); "tt" the whole of it in any case.
            int index = 0;
            static constexpr const char* kDesignators[] = {"AM", "PM"};
            if (count == 1) {
                if (!in.Match('A') && !in.Match('P'))
                    return false;
                // Match has already moved past the letter, so Previous returns the one that
                // matched.
                index = in.Previous() == 'A' ? 0 : 1;
            } else if (!in.Name(kDesignators, 2, index)) {
                return false;
            }
            f.meridiem = index;
            return true;
        }
        // Other characters must appear in the text exactly as they stand in the pattern, spaces
        // and letter case included.
        default:
            for (int k = 0; k < count; ++k) {
                if (!in.Match(ch))
                    return false;
            }
            return true;
    }
}

// Walks the pattern and the text together, then completes and checks the gathered fields. It
// returns false at the first mismatch, so a pattern error further on is not reported for such
// text. The result is assigned only on success.
bool ParseExactImpl(std::string_view text, std::string_view pattern, DateTime& result) {
    if (pattern.size() == 1)
        pattern = ExpandStandard(pattern[0]);
    TextReader in(text);
    ParsedFields f;
    size_t i = 0;
    while (i < pattern.size()) {
        const char ch = pattern[i];
        switch (ch) {
            case '\'':
            case '"': {
                std::string literal;
                i = ReadQuoted(pattern, i, literal);
                if (!in.Match(std::string_view(literal)))
                    return false;
                continue;
            }
            case '\\':
                if (i + 1 >= pattern.size())
                    throw FormatException(kBadPattern);
                if (!in.Match(pattern[i + 1]))
                    return false;
                i += 2;
                continue;
            // Marks the next letter as a custom field of length one. "%d" reads a day of the
            // month, whereas the pattern "d" alone is expanded to the short date.
            case '%':
                if (i + 1 >= pattern.size() || pattern[i + 1] == '%')
                    throw FormatException(kBadPattern);
                if (!ParseToken(in, pattern[i + 1], 1, f))
                    return false;
                i += 2;
                continue;
            case 'z':
            case 'K':
            case 'g':
                // Offsets and eras are written by ToString but not read back.
                throw FormatException(kBadPattern);
            case '.':
                // A "." before a run of "F" may be missing from the text, and the fraction with it.
                if (!in.Match('.')) {
                    if (i + 1 < pattern.size() && pattern[i + 1] == 'F') {
                        // Skips the point and the whole run of "F" together, so "ss.FFF" accepts
                        // "07" as well as "07.5". Skipping just the point would let the "F" field
                        // take digits that belong to whatever follows.
                        i += 1 + static_cast<size_t>(RepeatCount(pattern, i + 1));
                        continue;
                    }
                    return false;
                }
                ++i;
                continue;
            default: {
                // Only these letters form runs; another character is matched one at a time.
                const bool field = std::string_view("yMdhHmsfFt").find(ch) != std::string_view::npos;
                const int count = field ? RepeatCount(pattern, i) : 1;
                if (!ParseToken(in, ch, count, f))
                    return false;
                i += static_cast<size_t>(count);
                continue;
            }
        }
    }
    // Text left over after the pattern is used up counts as a mismatch.
    if (!in.AtEnd())
        return false;
    // On the 12-hour clock 12 stands for 0, so it is reduced before the afternoon's 12 hours are
    // added: 12 AM becomes 0, 12 PM becomes 12 and 5 PM becomes 17. Without a designator the hour
    // counts as morning.
    if (f.hour12) {
        if (f.hour < 1 || f.hour > 12)
            return false;
        if (f.hour == 12)
            f.hour = 0;
        if (f.meridiem == 1)
            f.hour += 12;
    } else if (f.meridiem >= 0) {
        // With a 24-hour (or no) hour field the designator must agree with the hour.
        if ((f.meridiem == 0 && f.hour >= 12) || (f.meridiem == 1 && f.hour < 12))
            return false;
    }
    // No date fields: today. Month or day without a year: the current year.
    if (f.year < 0 && f.month < 0 && f.day < 0) {
        // Read once, so that year, month and day come from the same instant even around midnight.
        const DateTime today = DateTime::Today();
        f.year = today.Year();
        f.month = today.Month();
        f.day = today.Day();
    }
    if (f.year < 0 && (f.month >= 0 || f.day >= 0))
        f.year = DateTime::Today().Year();
    // Gaps that remain are filled with the first month or day. A pattern of "yyyy" gives 1 January
    // of that year, and "dd" alone gives that day of January in the current year.
    if (f.month < 0)
        f.month = 1;
    if (f.day < 0)
        f.day = 1;
    // The constructor does the range checks, so 31 February, hour 25 or year 0 ends as an ordinary
    // mismatch and not as an exception for the caller.
    try {
        DateTime parsed(f.year, f.month, f.day, f.hour, f.minute, f.second);
        parsed = parsed.AddTicks(f.fraction);
        if (f.dayOfWeek >= 0 && static_cast<int>(parsed.DayOfWeek()) != f.dayOfWeek)
            return false;
        result = parsed;
        return true;
    } catch (const ArgumentOutOfRangeException&) {
        return false;
    }
}

}  // namespace

// Establishes the invariant that the other members build on: ticks_ lies between 0 and MaxTicks
// inclusive. Because it isn't negative, / and % split it into whole days and time of day without
// FloorDiv.
DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentOutOfRangeException("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), kind_(kind) {
    if (millisecond < 0 || millisecond > 999)
        throw ArgumentOutOfRangeException("Valid values are between 0 and 999, inclusive.");
    ticks_ += millisecond * TimeSpan::TicksPerMillisecond;
}

// Now and UtcNow read the same clock and differ in the conversion. The clock counts milliseconds,
// so the result has no finer digits.
DateTime DateTime::Now() {
    return FromUnixMilliseconds(Clock::NowUnixMilliseconds(), DateTimeKind::Local);
}
DateTime DateTime::UtcNow() {
    return FromUnixMilliseconds(Clock::NowUnixMilliseconds(), DateTimeKind::Utc);
}
DateTime DateTime::Today() {
    return Now().Date();
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    constexpr int64_t kLimit = MaxTicks / TimeSpan::TicksPerSecond;
    // Checked before the multiplication by 1000 below, which could overflow for an extreme
    // argument.
    if (seconds < -UnixEpochTicks / TimeSpan::TicksPerSecond ||
        seconds > kLimit - UnixEpochTicks / TimeSpan::TicksPerSecond) {
        throw ArgumentOutOfRangeException("Valid values are between -62135596800 and 253402300799, inclusive.");
    }
    return FromUnixMilliseconds(seconds * 1000, kind);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds, DateTimeKind kind) {
    constexpr int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < kMin || milliseconds > kMax) {
        throw ArgumentOutOfRangeException("Valid values are between -62135596800000 and 253402300799999, inclusive.");
    }
    const int64_t utcTicks = UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond;
    // Any kind other than Utc gives a value converted to local time and marked Local.
    if (kind == DateTimeKind::Utc)
        return DateTime(utcTicks, DateTimeKind::Utc);
    const int64_t local = UtcTicksToLocal(utcTicks);
    // The offset can push the first or last hours of the calendar out of range. They are held at
    // the nearest valid tick, where the constructor would otherwise throw.
    return DateTime(std::clamp<int64_t>(local, 0, MaxTicks), DateTimeKind::Local);
}

int64_t DateTime::ToUnixMilliseconds() const {
    // A value that isn't marked Utc is taken as local time.
    const int64_t utc = kind_ == DateTimeKind::Utc ? ticks_ : LocalTicksToUtc(ticks_);
    // Rounds down, so one tick before the epoch is millisecond -1 and not 0.
    return FloorDiv(utc - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

int64_t DateTime::ToUnixSeconds() const {
    return FloorDiv(ToUnixMilliseconds(), 1000);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table lookup, since month - 1 is the index. The year is not checked
    // here.
    if (month < 1 || month > 12)
        throw ArgumentOutOfRangeException("Month must be between one and twelve.");
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A text that doesn't fit and a pattern that is malformed both end in FormatException, with
// different messages.
DateTime DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    DateTime result;
    if (!ParseExactImpl(text, pattern, result))
        throw FormatException(kNoMatch);
    return result;
}

// Also returns false for a malformed pattern. When it returns false, result keeps the value it had
// before the call.
bool DateTime::TryParseExact(std::string_view text, std::string_view pattern, DateTime& result) {
    try {
        return ParseExactImpl(text, pattern, result);
    } catch (const FormatException&) {
        return false;
    }
}

int DateTime::Year() const {
    return CivilOfTicks(ticks_).year;
}
int DateTime::Month() const {
    return CivilOfTicks(ticks_).month;
}
int DateTime::Day() const {
    return CivilOfTicks(ticks_).day;
}

runtime::DayOfWeek DateTime::DayOfWeek() const {
    // Day 0, 0001-01-01, was a Monday, which is 1 when Sunday is 0; hence the added 1. For
    // 1970-01-01 the sum is 719163, and its remainder by 7 is 4, a Thursday.
    return static_cast<runtime::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const Civil c = CivilOfTicks(ticks_);
    // DaysFromCivil counts 1 January from 1970, so the epoch's day number is taken off to bring it
    // to the same origin as the ticks. The final 1 makes 1 January day 1.
    return static_cast<int>(ticks_ / TimeSpan::TicksPerDay - DaysFromCivil(c.year, 1, 1) - kDaysToUnixEpoch + 1);
}

DateTime DateTime::ToLocalTime() const {
    // A value that isn't marked Local is read as UTC here, while ToUniversalTime reads one that
    // isn't marked Utc as local.
    if (kind_ == DateTimeKind::Local)
        return *this;
    return DateTime(std::clamp<int64_t>(UtcTicksToLocal(ticks_), 0, MaxTicks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc)
        return *this;
    return DateTime(std::clamp<int64_t>(LocalTicksToUtc(ticks_), 0, MaxTicks), DateTimeKind::Utc);
}

TimeSpan DateTime::UtcOffset() const {
    if (kind_ == DateTimeKind::Utc)
        return TimeSpan::Zero();
    // The offset holds for this value's own date, so it can differ between a summer and a winter
    // value in the same zone.
    return TimeSpan(ticks_ - LocalTicksToUtc(ticks_));
}

DateTime DateTime::AddTicks(int64_t value) const {
    // Both tests are arranged so that they can't overflow: MaxTicks is lowered by a positive
    // value, and a negative value is added to a count that is at least 0.
    if ((value > 0 && ticks_ > MaxTicks - value) || (value < 0 && ticks_ + value < 0))
        CheckTicks(-1);
    return DateTime(ticks_ + value, kind_);
}

namespace {
// The original rounds the added amount to whole milliseconds, half away from zero.
int64_t MillisecondTicks(double value, double millisecondsPerUnit) {
    // Adding half a unit away from zero and then truncating does the rounding: 1.5 becomes 2.0 and
    // gives 2, -1.5 becomes -2.0 and gives -2, and 0.4 becomes 0.9 and gives 0.
    const double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double kLimit = static_cast<double>(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond);
    // Runs before the cast, which is undefined for a double that doesn't fit. The negated form
    // also rejects NaN, which fails both comparisons.
    if (!(milliseconds > -kLimit && milliseconds < kLimit)) {
        throw ArgumentOutOfRangeException("Value to add was out of range.");
    }
    return static_cast<int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond;
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(MillisecondTicks(value, 1.0));
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(MillisecondTicks(value, 1'000.0));
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(MillisecondTicks(value, 60'000.0));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(MillisecondTicks(value, 3'600'000.0));
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(MillisecondTicks(value, 86'400'000.0));
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000)
        throw ArgumentOutOfRangeException("Months value must be between +/-120000.");
    const Civil c = CivilOfTicks(ticks_);
    // A zero-based month number that may run past either end of the year. January minus one month
    // gives -1, which FloorDiv places in the previous year and the next line turns into month 12.
    const int64_t index = static_cast<int64_t>(c.month) - 1 + months;
    const int64_t year = c.year + FloorDiv(index, 12);
    const int month = static_cast<int>(index - FloorDiv(index, 12) * 12) + 1;
    // Tested before the date is rebuilt, so the error speaks of the added value and not of bad
    // date parameters.
    if (year < 1 || year > 9999)
        CheckTicks(-1);
    // A day that the target month lacks becomes its last day: 31 January 2024 plus one month is 29
    // February. The time of day is kept.
    const int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(DateToTicks(static_cast<int>(year), month, day) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // Keeps years * 12 within the range that AddMonths accepts. Through it, 29 February plus one
    // year becomes 28 February.
    if (years < -10000 || years > 10000)
        throw ArgumentOutOfRangeException("Years value must be between +/-10000.");
    return AddMonths(years * 12);
}

std::string DateTime::ToString() const {
    return ToString("G");
}

std::string DateTime::ToString(std::string_view pattern) const {
    if (pattern.empty())
        pattern = "G";
    // A copy, because "U" replaces it with its UTC equivalent. The fields below must be read from
    // this copy and not from the object itself, or date and time could come from different zones.
    DateTime value = *this;
    if (pattern.size() == 1) {
        const char letter = pattern[0];
        // Only the universal full form converts (every non-UTC value to UTC); the RFC 1123 form writes the
        // value as it stands.
        if (letter == 'U' && kind_ != DateTimeKind::Utc)
            value = ToUniversalTime();
        pattern = ExpandStandard(letter);
    }
    const Civil c = CivilOfTicks(value.ticks_);
    std::string out;
    out.reserve(pattern.size() + 8);
    // Whether no date field came before: a time-only pattern on a value within the calendar's first day shows
    // the current local offset in its "z" fields, whatever the value's kind.
    bool timeOnly = true;
    // Writes one field to out. A date field counts towards timeOnly only if it stands before the
    // offset, as the pattern is handled from left to right.
    const auto token = [&](char ch, int count) {
        if (ch == 'y' || ch == 'M' || ch == 'd')
            timeOnly = false;
        switch (ch) {
            case 'y':
                // One or two letters write the last two digits of the year, so 2005 gives "5" for
                // "y" and "05" for "yy". Longer runs write the full year, padded to the length of
                // the run.
                AppendDigits(out, count <= 2 ? c.year % 100 : c.year, count);
                return;
            case 'M':
                if (count <= 2) {
                    AppendDigits(out, c.month, count);
                } else {
                    out += count == 3 ? kMonthAbbreviations[c.month - 1] : kMonthNames[c.month - 1];
                }
                return;
            case 'd':
                if (count <= 2) {
                    AppendDigits(out, c.day, count);
                } else {
                    const int dow = static_cast<int>(value.DayOfWeek());
                    out += count == 3 ? kDayAbbreviations[dow] : kDayNames[dow];
                }
                return;
            case 'h': {
                // Midnight and noon both have remainder 0 and are shown as 12; 13 is shown as 1.
                const int hour = value.Hour() % 12;
                AppendDigits(out, hour == 0 ? 12 : hour, std::min(count, 2));
                return;
            }
            case 'H':
                AppendDigits(out, value.Hour(), std::min(count, 2));
                return;
            case 'm':
                AppendDigits(out, value.Minute(), std::min(count, 2));
                return;
            case 's':
                AppendDigits(out, value.Second(), std::min(count, 2));
                return;
            case 'f':
            case 'F': {
                if (count > 7)
                    throw FormatException(kBadPattern);
                int64_t fraction = value.ticks_ % TimeSpan::TicksPerSecond;
                // Drops the digits beyond the requested length without rounding: 0.1299 seconds
                // with "ff" gives "12".
                for (int k = count; k < 7; ++k)
                    fraction /= 10;
                if (ch == 'f') {
                    AppendDigits(out, fraction, count);
                    return;
                }
                // Strips trailing zeros and shrinks the width with them, so zeros after the point
                // survive. 0.05 seconds with "FFF" starts as 50 with width 3, becomes 5 with width
                // 2, and is written as "05".
                int digits = count;
                while (digits > 0 && fraction % 10 == 0) {
                    fraction /= 10;
                    --digits;
                }
                if (digits > 0) {
                    AppendDigits(out, fraction, digits);
                } else if (!out.empty() && out.back() == '.') {
                    // With no digits left, the point written just before goes too, so "ss.FFF" on
                    // a whole second gives "07" and not "07.".
                    out.pop_back();
                }
                return;
            }
            case 't': {
                const bool pm = value.Hour() >= 12;
                out += count == 1 ? (pm ? "P" : "A") : (pm ? "PM" : "AM");
                return;
            }
            case 'z':
                if (timeOnly && value.ticks_ < TimeSpan::TicksPerDay) {
                    AppendOffset(out, DateTime::Now().UtcOffset(), count);
                } else {
                    AppendOffset(out, value.UtcOffset(), count);
                }
                return;
            case 'K':
                // A value marked neither Utc nor Local writes nothing for "K".
                if (value.kind_ == DateTimeKind::Utc) {
                    out += 'Z';
                } else if (value.kind_ == DateTimeKind::Local) {
                    AppendOffset(out, value.UtcOffset(), 3);
                }
                return;
            case 'g':
                out += "A.D.";
                return;
            default:
                out.append(static_cast<size_t>(count), ch);
                return;
        }
    };
    size_t i = 0;
    while (i < pattern.size()) {
        const char ch = pattern[i];
        switch (ch) {
            case '\'':
            case '"':
                i = ReadQuoted(pattern, i, out);
                continue;
            case '\\':
                if (i + 1 >= pattern.size())
                    throw FormatException(kBadPattern);
                out += pattern[i + 1];
                i += 2;
                continue;
            case '%':
                if (i + 1 >= pattern.size() || pattern[i + 1] == '%')
                    throw FormatException(kBadPattern);
                token(pattern[i + 1], 1);
                i += 2;
                continue;
            case 'y':
            case 'M':
            case 'd':
            case 'h':
            case 'H':
            case 'm':
            case 's':
            case 'f':
            case 'F':
            case 't':
            case 'z':
            case 'g': {
                // The whole run is one field, since its length chooses the form: "MM" is a number,
                // "MMM" a short name and "MMMM" the full name.
                const int count = RepeatCount(pattern, i);
                token(ch, count);
                i += static_cast<size_t>(count);
                continue;
            }
            // "K" arrives here too and is handled by its own case in token, one letter at a time.
            // Separators and other characters are copied unchanged.
            default:
                token(ch, 1);
                ++i;
                continue;
        }
    }
    return out;
}

}  // namespace runtime
