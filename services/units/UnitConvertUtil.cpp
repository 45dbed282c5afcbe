/*
 * Shortens numbers in two styles that share the suffix table and GetDigitNumber. The count and
 * scaled forms go through ScaleDown, which brings a value above 1000 to at most 1000. The
 * ConvertUnit forms go through Grouped, which picks a smaller suffix so that more digits stay
 * visible, and rounds up. Both styles leave negative values without a suffix.
 */
#include "services/units/UnitConvertUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/Format.h"

// The position is the exponent of 1000, so the order matters; UnitStringConvertUtil indexes this
// table too.
const std::array<std::string_view, 107> UnitConvertUtil::UnitSuffixs = {
    "",   "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak", "al", "am",
    "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az", "ba", "bb", "bc", "bd", "be",
    "bf", "bg", "bh", "bi", "bj", "bk", "bl", "bm", "bn", "bo", "bp", "bq", "br", "bs", "bt", "bu", "bv", "bw",
    "bx", "by", "bz", "ca", "cb", "cc", "cd", "ce", "cf", "cg", "ch", "ci", "cj", "ck", "cl", "cm", "cn", "co",
    "cp", "cq", "cr", "cs", "ct", "cu", "cv", "cw", "cx", "cy", "da", "db", "dc", "dd", "de", "df", "dg", "dh",
    "di", "dj", "dk", "dl", "dm", "dn", "do", "dp", "dq", "dr", "ds", "dt", "du", "dv", "dw", "dx", "dy"};

namespace {

// The last index of UnitSuffixs; it has to change together with the table's size.
constexpr int32_t kLastSuffix = 106;

// The original's cast of a double to int, held to the int range so that no value is undefined.
int32_t TruncateToInt(double value) {
    // NaN fails both comparisons below and would reach the cast, so it is caught first.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The thousands exponent k of the count and scaled forms; divides `value` by 1000 k times.
int32_t ScaleDown(double& value) {
    if (value <= 1)
        return 0;
    const int32_t digits = UnitConvertUtil::GetDigitNumber(value);
    // Exactly 1000 counts three digits and so keeps its full form, while 1001 counts four and is
    // scaled.
    if (digits < 4)
        return 0;
    // This is (digits - 3) / 3 rounded up: 4 to 6 digits give 1 and 7 give 2. The largest finite
    // double has 309 digits and gives 102, which is still inside the suffix table.
    const int32_t k = (digits - 3 + 2) / 3;
    for (int32_t i = 0; i < k; ++i)
        value /= 1000.0;
    return k;
}

template <typename T>
std::string Grouped(T value) {
    int32_t a = 0;
    if (value >= 2) {
        const int32_t e = UnitConvertUtil::GetDigitNumber(static_cast<double>(value)) - 1;
        // One group less than the magnitude allows, which leaves four to six digits before
        // rounding: 12345678 has e = 7, so a = 1, and 12345.678 rounds up to 12,346K.
        if (e >= 6)
            a = e / 3 - 1;
    }
    const int32_t b = std::min(a, kLastSuffix);
    // Single precision, as the balance texts have always been computed.
    const float divisor = static_cast<float>(std::pow(10.0, 3.0 * b));
    const float q = std::ceil(static_cast<float>(value) / divisor);
    return UnitConvertUtil::GroupDigits(std::to_string(static_cast<int64_t>(q))) +
           std::string(UnitConvertUtil::UnitSuffixs[static_cast<size_t>(b)]);
}

}  // namespace

int32_t UnitConvertUtil::GetDigitNumber(double value) {
    // An infinity would never come down to 1; like NaN it counts no digits.
    if (!std::isfinite(value))
        return 0;
    int32_t count = 0;
    // 1001 takes four divisions to fall to 1 or below, 1000 only three; ScaleDown and Grouped
    // choose their suffixes by this count.
    while (value > 1) {
        value /= 10.0;
        ++count;
    }
    return count;
}

std::string UnitConvertUtil::ConvertIntUnit(double value) {
    return ConvertIntUnitStr(value);
}

std::string UnitConvertUtil::ConvertIntUnitStr(double value) {
    const int32_t k = ScaleDown(value);
    return std::to_string(TruncateToInt(value)) + std::string(UnitSuffixs[static_cast<size_t>(k)]);
}

std::string UnitConvertUtil::ConvertFloatUnitStr(double value, int32_t decimalNum) {
    // A copy is scaled because the unsuffixed form below prints the value itself.
    double scaled = value;
    const int32_t k = ScaleDown(scaled);
    if (k >= 1) {
        return runtime::ToString(scaled, "F" + std::to_string(std::max(decimalNum, 0))) +
               std::string(UnitSuffixs[static_cast<size_t>(k)]);
    }
    return runtime::ToString(value, "F0");
}

std::string UnitConvertUtil::ConvertFloatUnit(double value) {
    // Negative amounts of any size take this branch too.
    if (value < 1000)
        return runtime::ToString(value, "0.00");
    return ConvertUnit(TruncateToInt(value));
}

std::string UnitConvertUtil::ConvertUnit(int32_t value) {
    return Grouped(value);
}
std::string UnitConvertUtil::ConvertUnit(int64_t value) {
    return Grouped(value);
}

std::string UnitConvertUtil::GroupDigits(std::string_view digits) {
    const size_t signLength = !digits.empty() && digits[0] == '-' ? 1 : 0;
    const size_t length = digits.size() - signLength;
    std::string out(digits.substr(0, signLength));
    out.reserve(digits.size() + length / 3);
    for (size_t i = 0; i < length; ++i) {
        // A comma goes in where the characters left are a multiple of three: in "12346" that is
        // before the 3, giving "12,346". The test on i prevents a leading comma.
        if (i > 0 && (length - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[signLength + i]);
    }
    return out;
}
