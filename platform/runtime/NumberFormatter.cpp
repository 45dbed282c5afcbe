/*
 * Turns integers and floating-point values into text under a standard one-letter format or a
 * custom pattern. ParseStandard tells the two apart; the value is then usually reduced to a
 * NumberBuffer, RoundNumber cuts that to the digits wanted, and one of the Format functions writes
 * it. Rounding has to come before the sign is written, because a value that rounds to zero loses
 * its sign. The writers take digits from the buffer until it ends and fill up with zeros, so they
 * don't round and rely on the step before. No state is kept between calls.
 */
#include "platform/runtime/NumberFormatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "platform/runtime/Exceptions.h"

namespace runtime {

namespace {

// Significant digits a value is reduced to before a fixed or custom format rounds it.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;
// Digits that always identify a double (float); E and G formats asking for more digits get these, then zeros.
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kFloatRoundTripDigits = 9;
// Beyond this many significant digits the text continues with zeros.
constexpr int kMaxDigits = 40;
constexpr int kMaxPrecision = 99;
// The largest decimal exponent a value reaches after percent and per mille scaling (a double ends near 1e308).
constexpr int kMaxScale = 340;

constexpr char kBadSpecifier[] = "Format specifier was invalid.";

// A number as decimal digits: value = 0.d1d2d3... x 10^scale. No leading or trailing zeros; zero has no digits.
struct NumberBuffer {
    // Ended by a zero byte, for which the spare bytes leave room. 12.5 is "125" with scale 2, 0.05
    // is "5" with scale -1 and 1200 is "12" with scale 4.
    char digits[kMaxDigits + 8] = {};
    int scale = 0;
    bool negative = false;

    bool IsZero() const { return digits[0] == 0; }
    int Count() const {
        int n = 0;
        while (digits[n] != 0)
            ++n;
        return n;
    }
};

// Also ends the digit string, so callers may fill `digits` without a terminator and pass the
// count. Dropping zeros leaves the scale alone ("1200" with scale 4 becomes "12" with scale 4),
// except when nothing remains: then the scale is reset to the form zero has.
void TrimTrailingZeros(NumberBuffer& n, int count) {
    while (count > 0 && n.digits[count - 1] == '0')
        --count;
    n.digits[count] = 0;
    if (count == 0)
        n.scale = 0;
}

void FromMagnitude(NumberBuffer& n, uint64_t magnitude, bool negative) {
    n.negative = negative;
    if (magnitude == 0) {
        n.digits[0] = 0;
        n.scale = 0;
        n.negative = false;
        return;
    }
    auto result = std::to_chars(n.digits, n.digits + kMaxDigits, magnitude);
    const int count = static_cast<int>(result.ptr - n.digits);
    // The scale is the number of integer digits and must be taken before the zeros are trimmed. A
    // uint64_t has at most 20 digits, so the buffer can't run out.
    n.scale = count;
    TrimTrailingZeros(n, count);
}

// Reads the digits and exponent of a to_chars scientific text ("1.2345e+02") into `digits` and `scale`.
int ReadScientificText(const char* begin, const char* end, char* digits, int capacity, int& scale) {
    int count = 0;
    const char* p = begin;
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && count < capacity)
            digits[count++] = *p;
    }
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so a "+" has to be stepped over or the exponent
    // would stay 0.
    if (p < end)
        std::from_chars(p[1] == '+' ? p + 2 : p + 1, end, exponent);
    // The text has its point after the first digit, the buffer before it, hence the one more:
    // "1.2345e+02" gives the digits 12345 and scale 3.
    scale = exponent + 1;
    return count;
}

// True when the digits from `from` on are a 5 followed by zeros only: the value lies halfway between two
// numbers of `from` digits (as far as these digits show).
bool LooksLikeTie(const char* digits, int count, int from) {
    if (from >= count || digits[from] != '5')
        return false;
    for (int i = from + 1; i < count; ++i) {
        if (digits[i] != '0')
            return false;
    }
    return true;
}

// `digits` significant digits of the binary value, rounded half away from zero from its exact decimal value
// (so 1000000000000005.0 to 15 digits gives 100000000000001 and 2.675 gives 267500000000000).
template <typename F>
void FromFloating(NumberBuffer& n, F value, int digits) {
    n.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0) {
        n.digits[0] = 0;
        n.scale = 0;
        n.negative = false;
        return;
    }
    // 24 digits past the cut decide the rounding unless they read "5000...": then the exact expansion does
    // (a double has at most 767 significant digits).
    constexpr int kGuard = 24;
    constexpr int kExact = 800;
    char text[kExact + 16];
    char raw[kExact + 8];
    int scale = 0;
    // The precision of to_chars counts digits after the point, hence the -1: for 15 digits it asks
    // for 38 and gets 39 significant ones, 15 plus the guard.
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits + kGuard - 1);
    int count = ReadScientificText(text, result.ptr, raw, kExact, scale);
    // to_chars rounds its last digit, so a value just below the halfway point can read as
    // "5000..." here. Only the full expansion shows on which side it lies; with other digits the
    // first text already decides.
    if (LooksLikeTie(raw, count, digits)) {
        result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, kExact - 1);
        count = ReadScientificText(text, result.ptr, raw, kExact, scale);
    }
    int keep = std::min(count, digits);
    if (count > digits && raw[digits] >= '5') {
        int i = digits;
        // Nines before the cut would turn into zeros, which the buffer doesn't store, so they are
        // dropped and the digit before them goes up. 2.675 is held as 2.67499999999999982...: its
        // run of nines goes, the 4 becomes 5 and "2675" remains.
        while (i > 0 && raw[i - 1] == '9')
            --i;
        // The kept digits were all nines: the value becomes a single 1 one decimal place higher,
        // as 9.99... becomes 10.
        if (i == 0) {
            raw[0] = '1';
            ++scale;
            keep = 1;
        } else {
            ++raw[i - 1];
            keep = i;
        }
    }
    std::copy(raw, raw + keep, n.digits);
    n.scale = scale;
    TrimTrailingZeros(n, keep);
}

// The fewest digits that read back as the same value (negative zero keeps its sign).
template <typename F>
void FromFloatingShortest(NumberBuffer& n, F value) {
    n.negative = std::signbit(value);
    value = std::fabs(value);
    n.digits[0] = 0;
    n.scale = 0;
    if (value == 0)
        return;
    char text[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same value.
    // That is at most 17 digits for a double, so the buffer's capacity never cuts it.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const int count = ReadScientificText(text, result.ptr, n.digits, kMaxDigits, n.scale);
    TrimTrailingZeros(n, count);
}

// The digits of a floating-point value that read back as the same value: `digits` when those do, else
// `fallback` (15 or 17 for a double, 7 or 9 for a float).
template <typename F>
int FromFloatingRoundTrip(NumberBuffer& n, F value, int digits, int fallback) {
    FromFloating(n, value, digits);
    if (n.IsZero())
        return digits;
    // Rebuilds the number as an integer with an exponent, so no decimal point is needed: "25" with
    // scale 1 becomes "25e-1".
    char text[kMaxDigits + 16];
    int length = 0;
    for (int i = 0; n.digits[i] != 0; ++i)
        text[length++] = n.digits[i];
    text[length++] = 'e';
    length = static_cast<int>(std::to_chars(text + length, text + sizeof text, n.scale - n.Count()).ptr - text);
    // The text is read back as F, so a float is compared at float precision. `back` stays 0 when
    // the rounded digits overflow, as the largest double does at 15 digits; that differs from the
    // value, so the fallback is taken.
    F back{};
    std::from_chars(text, text + length, back);
    if (back == std::fabs(value))
        return digits;
    // Starts again from the value itself, since the digits lost in the first reduction can't be
    // recovered from the buffer. 0.1 + 0.2 gets here: its 15 digits read back as 0.3, which is
    // another double.
    FromFloating(n, value, fallback);
    return fallback;
}

// Keeps `pos` digits, rounding half away from zero; a result of zero loses its sign.
void RoundNumber(NumberBuffer& n, int pos) {
    // `pos` counts from the first stored digit and may be zero or negative. 0.005 to two decimals
    // has scale -2 and pos 0: its 5 rounds up to "1" with scale -1, which is 0.01. 0.0005 has pos
    // -1 and becomes zero.
    char* dig = n.digits;
    int i = 0;
    while (i < pos && dig[i] != 0)
        ++i;
    // A number with no more than `pos` digits passes unrounded: the loop stops at the terminator,
    // which compares below '5'.
    if (i == pos && dig[i] >= '5') {
        while (i > 0 && dig[i - 1] == '9')
            --i;
        if (i > 0) {
            ++dig[i - 1];
        } else {
            // Every kept digit was a nine. 99.96 to one decimal is "9996" with scale 2 and pos 3;
            // it becomes "1" with scale 3, printed as 100.0.
            ++n.scale;
            dig[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && dig[i - 1] == '0')
            --i;
    }
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
    dig[i] = 0;
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
char Lower(char c) {
    // Works for ASCII letters only. The letters passed in have been accepted by ParseStandard or
    // are the default 'G'.
    return static_cast<char>(c | 0x20);
}

// A standard format is one letter and an optional precision of up to two digits; anything else is custom
// ("D100" writes a "D" and the value under the pattern "100").
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    // False means the format is a custom pattern. A lone unknown letter, with or without one or
    // two digits, throws instead: "Q5" is refused, while "Q100" is too long for a standard format
    // and becomes a pattern.
    if (format.empty() || !IsLetter(format[0]) || format.size() > 3)
        return false;
    // -1 stands for no precision, which must stay distinct from 0: "F" writes two decimals and
    // "F0" none.
    precision = -1;
    if (format.size() > 1) {
        int value = 0;
        for (size_t i = 1; i < format.size(); ++i) {
            if (format[i] < '0' || format[i] > '9')
                return false;
            value = value * 10 + (format[i] - '0');
        }
        precision = value;
    }
    letter = format[0];
    switch (Lower(letter)) {
        case 'c':
        case 'd':
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'p':
        case 'r':
        case 'x':
            return true;
        default:
            throw FormatException(kBadSpecifier);
    }
}

void AppendDigit(std::string& out, const char*& cur) {
    // `cur` stays on the terminator once the digits run out, so further calls keep giving zeros.
    // This restores the trailing zeros the buffer leaves out: "12" with scale 4 prints as 1200.
    out += *cur != 0 ? *cur++ : '0';
}

void FormatExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    char text[16];
    auto result = std::to_chars(text, text + sizeof text, value);
    const int count = static_cast<int>(result.ptr - text);
    if (count < minDigits)
        out.append(static_cast<size_t>(minDigits - count), '0');
    out.append(text, result.ptr);
}

void FormatFixed(std::string& out, const NumberBuffer& n, int precision, bool grouping) {
    const char* cur = n.digits;
    int digPos = n.scale;
    if (digPos > 0) {
        // The first group takes what is left over from groups of three: with 7 integer digits it
        // has one, as in 1,234,567. Without grouping the counter starts at -1 and moves away from
        // 0, so no comma is written.
        int inGroup = grouping ? (digPos % 3 == 0 ? 3 : digPos % 3) : -1;
        while (digPos > 0) {
            AppendDigit(out, cur);
            --digPos;
            if (--inGroup == 0 && digPos > 0) {
                out += ',';
                inGroup = 3;
            }
        }
    } else {
        out += '0';
    }
    if (precision > 0) {
        out += '.';
        // A negative scale counts the zeros between the point and the first digit. 0.05 with
        // precision 2 is "5" with scale -1: one zero, then the 5. The zeros use up precision and
        // are capped by it.
        if (n.scale < 0) {
            const int zeros = std::min(-n.scale, precision);
            out.append(static_cast<size_t>(zeros), '0');
            precision -= zeros;
        }
        while (precision-- > 0)
            AppendDigit(out, cur);
    }
}

void FormatScientific(std::string& out, const NumberBuffer& n, int precision, char expChar) {
    const char* cur = n.digits;
    AppendDigit(out, cur);
    if (precision > 0) {
        out += '.';
        while (precision-- > 0)
            AppendDigit(out, cur);
    }
    // The scale puts the point before the first digit and the text puts it after, hence the -1:
    // 1500 has scale 4 and gives E+003. Zero has scale 0 and would otherwise show E-001.
    FormatExponent(out, n.IsZero() ? 0 : n.scale - 1, expChar, 3, true);
}

// The general form: plain digits, or one digit, the rest and an exponent when the exponent reaches maxDigits
// or the value is below 0.0001.
void FormatGeneral(std::string& out, const NumberBuffer& n, int maxDigits, char expChar) {
    int digPos = n.scale;
    bool scientific = false;
    // The limits apply to the scale, which is the exponent plus one: 0.0001 has scale -3 and stays
    // plain, 0.00001 has -4 and gives 1E-05. With 15 digits, 1e14 has scale 15 and stays plain,
    // 1e15 goes to exponent form.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    const char* cur = n.digits;
    if (digPos > 0) {
        do {
            AppendDigit(out, cur);
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    // `digPos` is 0 after integer digits were written; below 0 it still counts the zeros due after
    // the point. 0.005 has scale -2, so "0." is followed by two zeros and the 5.
    if (*cur != 0 || digPos < 0) {
        out += '.';
        while (digPos < 0) {
            out += '0';
            ++digPos;
        }
        while (*cur != 0)
            out += *cur++;
    }
    // Uses the scale from the buffer, since `digPos` was replaced by 1 to place the point after
    // the first digit.
    if (scientific)
        FormatExponent(out, n.scale - 1, expChar, 2, true);
}

// F, N, E, P and C over the digits of an integer or of a reduced floating-point value.
void FormatStandardNumber(std::string& out, NumberBuffer& n, char letter, int precision) {
    switch (Lower(letter)) {
        case 'f':
        case 'n': {
            if (precision < 0)
                precision = 2;
            // Scale plus precision is the number of digits to keep from the first one on: 1234.567
            // has scale 4, so two decimals keep six digits and give 1234.57.
            RoundNumber(n, n.scale + precision);
            if (n.negative)
                out += '-';
            FormatFixed(out, n, precision, Lower(letter) == 'n');
            return;
        }
        case 'e': {
            if (precision < 0)
                precision = 6;
            // One digit stands before the point, so precision + 1 digits are kept.
            RoundNumber(n, precision + 1);
            if (n.negative)
                out += '-';
            FormatScientific(out, n, precision, letter == 'e' ? 'e' : 'E');
            return;
        }
        case 'p': {
            if (precision < 0)
                precision = 2;
            // A scale two higher multiplies by 100 without any arithmetic on the value: 0.256
            // prints as "25.60 %". It has to happen before the rounding, which counts decimals of
            // the percentage.
            if (!n.IsZero())
                n.scale += 2;
            RoundNumber(n, n.scale + precision);
            if (n.negative)
                out += '-';
            FormatFixed(out, n, precision, true);
            out += " %";
            return;
        }
        case 'c': {
            if (precision < 0)
                precision = 2;
            RoundNumber(n, n.scale + precision);
            // Negative amounts are put in parentheses instead of taking a minus. The sign is read
            // after rounding, so both parentheses depend on the same final value.
            const bool negative = n.negative;
            out += negative ? "(\xC2\xA4" : "\xC2\xA4";
            FormatFixed(out, n, precision, true);
            if (negative)
                out += ')';
            return;
        }
        default:
            throw FormatException(kBadSpecifier);
    }
}

// The start of the requested section of a ";"-separated custom format, or 0 when that section is absent or empty.
size_t FindSection(std::string_view format, int section) {
    // Section 0 is the first part and the default, 1 is for negative values and 2 for zero. In
    // "0.0;;none" section 1 is empty and gives 0, while section 2 gives 5, where "none" starts.
    if (section == 0)
        return 0;
    size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
                // Quoted and escaped characters are skipped, so a ";" among them doesn't end a
                // section.
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size())
                    ++src;
                break;
            case ';':
                if (--section != 0)
                    break;
                if (src < format.size() && format[src] != ';')
                    return src;
                return 0;
            default:
                break;
        }
    }
    return 0;
}

bool IsPerMille(std::string_view format, size_t at) {
    return format.substr(at, 3) == "\xE2\x80\xB0";
}

// Custom patterns: "0" and "#" digit places, "." decimal point, "," grouping or (before the point) scaling by
// a thousand, "%" and per mille scaling, "E+0" exponents, quoted and escaped literals, ";" sections.
void FormatCustom(std::string& out, NumberBuffer& number, std::string_view format) {
    const size_t size = format.size();
    size_t section = FindSection(format, number.IsZero() ? 2 : (number.negative ? 1 : 0));
    int digitCount, decimalPos, firstDigit, lastDigit, scaleAdjust, thousandPos, thousandCount;
    bool thousandSeps, scientific;
    // Measures the section before anything is written, because rounding and leading digits depend
    // on the whole pattern. A second round happens only when the value rounds to zero and another
    // section applies; the number is zero by then, so there can't be a third.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scaleAdjust = 0;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scientific = false;
        size_t src = section;
        while (src < size) {
            const char ch = format[src++];
            if (ch == ';')
                break;
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    // The first "0" and the last one bound the places that must be written.
                    // `firstDigit` counts the places before the first "0", `lastDigit` those up to
                    // and including the last.
                    if (firstDigit == 0x7FFFFFFF)
                        firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0)
                        decimalPos = digitCount;
                    break;
                case ',':
                    // A comma counts only after a digit place and before the point. Commas at the
                    // same place are counted together as possible scaling; a later comma at a new
                    // place shows that the earlier one was a group separator.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < size && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < size)
                        ++src;
                    break;
                case 'E':
                case 'e':
                    // An "E" starts an exponent only before "0", "+0" or "-0"; otherwise it is
                    // literal text. The zeros are skipped here so that they aren't counted as
                    // digit places.
                    if ((src < size && format[src] == '0') ||
                        (src + 1 < size && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0')) {
                        while (++src < size && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMille(format, src - 1)) {
                        scaleAdjust += 3;
                        src += 2;
                    }
                    break;
            }
        }
        if (decimalPos < 0)
            decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the point, or at the end of the digit places when there is none,
            // divide by a thousand each. "0,," lowers the scale by 6, so 1234567890 prints as
            // 1235.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!number.IsZero()) {
            number.scale += scaleAdjust;
            // With an exponent every digit place holds a significant digit, so "0.00E+0" keeps
            // three. Otherwise the integer digits stay and only the places after the point limit
            // the rest.
            const int pos = scientific ? digitCount : number.scale + digitCount - decimalPos;
            RoundNumber(number, pos);
            // A value can become zero only now: -0.4 under "0;-0;none" started in the negative
            // section, rounds to zero and has to print "none". Its new section needs fresh counts,
            // hence the restart.
            if (number.IsZero()) {
                const size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.negative = false;
            number.scale = 0;
        }
        break;
    }

    // Turns both bounds into positions relative to the point. "#,##0.00#" has its point after 4
    // places, so `firstDigit` becomes 1 and `lastDigit` -2: at least one integer digit and two
    // decimals are written.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // `digPos` is the position of the next digit, with 1 just before the point. A positive
        // `adjust` counts digits that have no place of their own, a negative one places left of
        // the number: 1234 under "00" gives 2, 5 under "000" gives -2.
        digPos = std::max(number.scale, decimalPos);
        adjust = number.scale - decimalPos;
    }

    // Digit positions (counted from the decimal point leftwards) after which a group separator follows; the
    // writing goes left to right, so the list is consumed from its end.
    int separators[(kMaxScale + kMaxPrecision) / 3 + 8];
    int separatorCount = 0;
    // Padding zeros are grouped as well, so the longer of the required and the actual digits
    // counts: 5 under "0,000" has four required digits and prints as 0,005. For 1234567 the list
    // is 3, 6.
    if (thousandSeps) {
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = std::max(firstDigit, totalDigits);
        for (int group = 3; numDigits > group && separatorCount < static_cast<int>(std::size(separators)); group += 3) {
            separators[separatorCount++] = group;
        }
    }
    int separatorAt = separatorCount - 1;
    auto maybeSeparator = [&] {
        // Has to run before `digPos` is lowered, as it compares the position of the digit just
        // written: in 1234567 the 1 stands at 7, one above the separator at 6.
        if (thousandSeps && digPos > 1 && separatorAt >= 0 && digPos == separators[separatorAt] + 1) {
            out += ',';
            --separatorAt;
        }
    };

    // The sign is added only under the first section, also when the negative section is absent or
    // empty. A negative section of its own shows just what its pattern says.
    if (number.negative && section == 0)
        out += '-';
    bool decimalWritten = false;
    const char* cur = number.digits;
    size_t src = section;
    while (src < size) {
        char ch = format[src++];
        if (ch == ';')
            break;
        // Digits without a place go out before the first place or the point, so large numbers
        // aren't cut: 1234 under "00" prints all four digits. The point is included for patterns
        // such as ".00", where 12.5 gives 12.50.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                AppendDigit(out, cur);
                maybeSeparator();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit;
                // This place lies left of the number's first digit. It becomes a zero from the
                // first "0" of the pattern on and nothing before that: 5 under "#00" gives "05".
                if (adjust < 0) {
                    ++adjust;
                    digit = digPos <= firstDigit ? '0' : 0;
                } else {
                    // After the last stored digit, zeros continue up to the last "0" of the
                    // pattern and later "#" places stay empty: 1.5 under "0.00#" gives 1.50.
                    digit = *cur != 0 ? *cur++ : (digPos > lastDigit ? '0' : 0);
                }
                if (digit != 0) {
                    out += digit;
                    maybeSeparator();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten)
                    break;
                // The point appears only when a decimal is required or digits remain, so 5 under
                // "0.##" prints "5" without a trailing point.
                if (lastDigit < 0 || (decimalPos < digitCount && *cur != 0)) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < size && format[src] != ch)
                    out += format[src++];
                if (src < size)
                    ++src;
                break;
            case '\\':
                if (src < size)
                    out += format[src++];
                break;
            case 'E':
            case 'e': {
                bool positiveSign = false;
                int expDigits = 0;
                if (scientific) {
                    if (src < size && format[src] == '0') {
                        ++expDigits;
                    } else if (src + 1 < size && format[src] == '+' && format[src + 1] == '0') {
                        positiveSign = true;
                    } else if (!(src + 1 < size && format[src] == '-' && format[src + 1] == '0')) {
                        out += ch;
                        break;
                    }
                    while (++src < size && format[src] == '0')
                        ++expDigits;
                    expDigits = std::min(expDigits, 10);
                    // `decimalPos` digits stand before the point, so the exponent is lower by that
                    // many: 12345 under "00.0E+0" has scale 5 and prints as 12.3E+3.
                    FormatExponent(out, number.IsZero() ? 0 : number.scale - decimalPos, ch, expDigits, positiveSign);
                    // The exponent is written once; a later "E" in the section goes out as literal
                    // text.
                    scientific = false;
                } else {
                    out += ch;
                    if (src < size && (format[src] == '+' || format[src] == '-'))
                        out += format[src++];
                    while (src < size && format[src] == '0')
                        out += format[src++];
                }
                break;
            }
            default:
                out += ch;
                break;
        }
    }
}

// Sign and magnitude come apart, so that the lowest int64_t, which has no positive counterpart,
// needs no special case.
void AppendInteger(std::string& out, uint64_t magnitude, bool negative, int bits, std::string_view format) {
    if (format.empty()) {
        if (negative)
            out += '-';
        char text[24];
        auto result = std::to_chars(text, text + sizeof text, magnitude);
        out.append(text, result.ptr);
        return;
    }
    char letter = 0;
    int precision = -1;
    NumberBuffer n;
    if (!ParseStandard(format, letter, precision)) {
        FromMagnitude(n, magnitude, negative);
        FormatCustom(out, n, format);
        return;
    }
    switch (Lower(letter)) {
        case 'd': {
            char text[24];
            auto result = std::to_chars(text, text + sizeof text, magnitude);
            const int count = static_cast<int>(result.ptr - text);
            if (negative)
                out += '-';
            // The precision is a minimum number of digits and the sign doesn't count: -5 under
            // "D3" gives -005.
            if (precision > count)
                out.append(static_cast<size_t>(precision - count), '0');
            out.append(text, result.ptr);
            return;
        }
        case 'x': {
            // Unsigned subtraction wraps and gives back the two's complement pattern of a negative
            // value.
            uint64_t bitsValue = negative ? 0 - magnitude : magnitude;
            // Cuts the pattern to the argument's own width, so a 32-bit -1 prints as FFFFFFFF. The
            // test is needed because shifting a 64-bit value by 64 is undefined.
            if (bits < 64)
                bitsValue &= (uint64_t{1} << bits) - 1;
            const char* alphabet = letter == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
            char text[16];
            int count = 0;
            do {
                // Digits come lowest first, so they are filled in from the right end; 16 are
                // enough for 64 bits. The loop runs at least once, which gives "0" for zero.
                text[15 - count++] = alphabet[bitsValue & 0xF];
                bitsValue >>= 4;
            } while (bitsValue != 0);
            if (precision > count)
                out.append(static_cast<size_t>(precision - count), '0');
            out.append(text + 16 - count, text + 16);
            return;
        }
        case 'g': {
            FromMagnitude(n, magnitude, negative);
            // "G" and "G0" mean the plain decimal text, whatever its length. A real precision can
            // lead to an exponent: 1234 under "G2" gives 1.2E+03.
            if (precision <= 0) {
                AppendInteger(out, magnitude, negative, bits, {});
                return;
            }
            RoundNumber(n, precision);
            if (n.negative)
                out += '-';
            FormatGeneral(out, n, precision, letter == 'g' ? 'e' : 'E');
            return;
        }
        case 'r':
            throw FormatException(kBadSpecifier);
        default:
            FromMagnitude(n, magnitude, negative);
            FormatStandardNumber(out, n, letter, precision);
            return;
    }
}

template <typename F>
void AppendFloating(std::string& out, F value, std::string_view format) {
    constexpr int kDigits = std::is_same_v<F, float> ? kFloatDigits : kDoubleDigits;
    constexpr int kMaxDigitsOf = std::is_same_v<F, float> ? kFloatRoundTripDigits : kDoubleRoundTripDigits;
    // NaN and the infinities have no digits to reduce, so they leave before the format is looked
    // at; even an invalid specifier doesn't throw for them.
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char letter = 'G';
    int precision = -1;
    NumberBuffer n;
    if (!format.empty() && !ParseStandard(format, letter, precision)) {
        // The value is reduced to 15 (7) digits first and the pattern rounds those, not the binary
        // value. This order makes 2.675 print as 2.68 under "0.00".
        FromFloating(n, value, kDigits);
        FormatCustom(out, n, format);
        return;
    }
    switch (Lower(letter)) {
        case 'r': {
            // The 15 (7) digit text when it reads back as the value, else 17 (9) digits; a precision is ignored.
            const int digits = FromFloatingRoundTrip(n, value, kDigits, kMaxDigitsOf);
            if (n.negative)
                out += '-';
            // The digit count in use is also the limit for plain form. 1234567890123456 needs 17
            // digits to read back and so stays plain, while "G" gives 1.23456789012346E+15.
            FormatGeneral(out, n, digits, 'E');
            return;
        }
        case 'g': {
            const char expChar = letter == 'g' ? 'e' : 'E';
            if (precision <= 0)
                precision = kDigits;
            // Asking for more than the usual digits brings in the round-trip ones; places past
            // those are filled with zeros or, in this form, left out.
            FromFloating(n, value, precision > kDigits ? kMaxDigitsOf : kDigits);
            RoundNumber(n, precision);
            if (n.negative)
                out += '-';
            FormatGeneral(out, n, precision, expChar);
            return;
        }
        case 'e':
            // E writes one digit more than its precision, hence >=: precision 14 still fits in 15
            // digits, 15 doesn't.
            FromFloating(n, value, (precision < 0 ? 6 : precision) >= kDigits ? kMaxDigitsOf : kDigits);
            FormatStandardNumber(out, n, letter, precision);
            return;
        case 'd':
        case 'x':
            throw FormatException(kBadSpecifier);
        default:
            FromFloating(n, value, kDigits);
            FormatStandardNumber(out, n, letter, precision);
            return;
    }
}

template <typename F>
void AppendShortestFloating(std::string& out, F value) {
    constexpr int kDigits = std::is_same_v<F, float> ? kFloatDigits : kDoubleDigits;
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    NumberBuffer n;
    FromFloatingShortest(n, value);
    if (n.negative)
        out += '-';
    // The limit is at least the type's usual digits, because a short digit string alone would
    // force an exponent: 1e10 has one digit but prints as 10000000000. The sign of negative zero
    // is kept, giving "-0".
    FormatGeneral(out, n, std::max(n.Count(), kDigits), 'E');
}

}  // namespace

void NumberFormatter::AppendShortestDouble(std::string& out, double value) {
    AppendShortestFloating(out, value);
}

void NumberFormatter::AppendShortestFloat(std::string& out, float value) {
    AppendShortestFloating(out, value);
}

void NumberFormatter::AppendSigned(std::string& out, int64_t value, int bits, std::string_view format) {
    const bool negative = value < 0;
    // Negation is done in unsigned arithmetic, since negating the lowest int64_t would overflow;
    // here it gives 2^63.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    AppendInteger(out, magnitude, negative, bits, format);
}

void NumberFormatter::AppendUnsigned(std::string& out, uint64_t value, int bits, std::string_view format) {
    AppendInteger(out, value, false, bits, format);
}

void NumberFormatter::AppendDouble(std::string& out, double value, std::string_view format) {
    AppendFloating(out, value, format);
}

void NumberFormatter::AppendFloat(std::string& out, float value, std::string_view format) {
    AppendFloating(out, value, format);
}

}  // namespace runtime
