/*
 * Does decimal arithmetic on text of any length. Parse splits an operand into sign, integer digits
 * and fraction digits, the digits are joined into one BigInteger with a decimal scale, and Write
 * puts the point and sign back into the result. Add, Subtract and Multiply are exact, Divide
 * truncates, and CompareTo works on the digit strings directly. Operands that cannot be parsed
 * give a zero result, while Divide throws on an empty or zero divisor. The shared state is _scale,
 * the default number of places.
 */
#include "services/bignum/BigDecimal.h"

#include <algorithm>

#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "services/bignum/BigInteger.h"
#include "services/bignum/DivideByZeroException.h"

// Static, so setscale changes the default for every later call that passes INT_MIN as its scale.
int BigDecimal::_scale = 100;

namespace {

// A decimal text taken apart. `intDigits` has no leading zeros ("0" for a zero integer part).
struct Decimal {
    bool negative = false;
    std::string intDigits = "0";
    // Trailing zeros are kept and count towards Scale: "1.50" has scale 2 and the unscaled value
    // 150.
    std::string fracDigits;

    // All the digits as one integer; the number is that integer over 10 to the fraction length.
    BigInteger Unscaled() const { return BigInteger(intDigits + fracDigits); }
    int Scale() const { return static_cast<int>(fracDigits.size()); }
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An optional sign, digits, optionally "." and digits; at least one character after the sign.
bool Parse(const std::string& text, Decimal& out) {
    size_t i = 0;
    bool minus = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        minus = text[i] == '-';
        ++i;
    }
    // Empty text and a lone sign fail here. Digits may be missing on either side of the point, so
    // ".5", "5." and even "." pass.
    if (i == text.size())
        return false;
    const size_t intBegin = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    const size_t intEnd = i;
    size_t fracBegin = i, fracEnd = i;
    if (i < text.size() && text[i] == '.') {
        fracBegin = ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        fracEnd = i;
    }
    // Anything left over fails the parse, such as a space, a second point or the exponent in
    // "1e5".
    if (i != text.size())
        return false;
    // "007" becomes "7" and "000" becomes "0". CompareTo relies on this when it orders integer
    // parts by length.
    size_t firstNonZero = intBegin;
    while (firstNonZero < intEnd && text[firstNonZero] == '0')
        ++firstNonZero;
    out.intDigits = firstNonZero < intEnd ? text.substr(firstNonZero, intEnd - firstNonZero) : "0";
    out.fracDigits = text.substr(fracBegin, fracEnd - fracBegin);
    // "-0" is positive; "-0.00" keeps its sign.
    out.negative = minus && !(out.intDigits == "0" && out.fracDigits.empty());
    return true;
}

int Resolve(int scale, int defaultScale) {
    // INT_MIN marks "use the default"; other negative scales become 0.
    if (scale == INT_MIN)
        return defaultScale;
    return std::max(scale, 0);
}

BigInteger Pow10(int exponent) {
    return BigInteger::Pow(BigInteger(10), exponent);
}

// Writes magnitude / 10^scale with its sign; `trim` drops trailing fraction zeros and a trailing point.
std::string Write(bool negative, const BigInteger& magnitude, int scale, bool trim) {
    std::string digits = magnitude.ToString();
    // Pads so that a digit stands before the point: magnitude 5 with scale 3 becomes "0005", then
    // "0.005".
    if (static_cast<int>(digits.size()) <= scale)
        digits.insert(0, static_cast<size_t>(scale + 1) - digits.size(), '0');
    if (scale > 0)
        digits.insert(digits.size() - static_cast<size_t>(scale), 1, '.');
    if (trim)
        digits = BigDecimal::trimTrailingZeros(digits);
    // A zero magnitude is written without a sign, so a product such as -1 * 0 gives "0".
    if (negative && !magnitude.IsZero())
        digits.insert(0, 1, '-');
    return digits;
}

std::string Sum(const Decimal& l, const Decimal& r, bool subtract) {
    // Both operands are raised to the larger scale so that their integers line up. For 1.5 - 0.25
    // the scale is 2, the integers are 150 and -25, and the total 125 is written as "1.25".
    const int scale = std::max(l.Scale(), r.Scale());
    BigInteger a = l.Unscaled() * Pow10(scale - l.Scale());
    BigInteger b = r.Unscaled() * Pow10(scale - r.Scale());
    if (l.negative)
        a = -a;
    // The right side is negated when exactly one of its sign and the subtraction asks for it;
    // subtracting a negative number therefore adds.
    if (r.negative != subtract)
        b = -b;
    const BigInteger total = a + b;
    return Write(total.IsNegative(), BigInteger::Abs(total), scale, true);
}

}  // namespace

BigDecimal::BigDecimal(int32_t number) : value(std::to_string(number)) {}
BigDecimal::BigDecimal(uint32_t number) : value(std::to_string(number)) {}
BigDecimal::BigDecimal(int64_t number) : value(std::to_string(number)) {}
BigDecimal::BigDecimal(uint64_t number) : value(std::to_string(number)) {}
BigDecimal::BigDecimal(float number) : value(runtime::ToString(number)) {}
BigDecimal::BigDecimal(double number) : value(runtime::ToString(number)) {}
BigDecimal::BigDecimal(const BigInteger& number) : value(number.ToString()) {}

int32_t BigDecimal::toInt() const {
    return runtime::Parse<int32_t>(value);
}
uint32_t BigDecimal::toUInt() const {
    return runtime::Parse<uint32_t>(value);
}
int64_t BigDecimal::toLong() const {
    return runtime::Parse<int64_t>(value);
}
uint64_t BigDecimal::toULong() const {
    return runtime::Parse<uint64_t>(value);
}
double BigDecimal::toDouble() const {
    return runtime::Parse<double>(value);
}
float BigDecimal::toFloat() const {
    return runtime::Parse<float>(value);
}

void BigDecimal::setscale(int scale) {
    _scale = std::max(scale, 0);
}
int BigDecimal::getscale() {
    return _scale;
}

std::string BigDecimal::_zero(int scale) {
    if (scale <= 0)
        return "0";
    return "0." + std::string(static_cast<size_t>(scale), '0');
}

std::string BigDecimal::trimTrailingZeros(const std::string& text) {
    // Without a point the zeros are significant, so "100" stays whole, while "1.500" becomes "1.5"
    // and "2.00" becomes "2".
    if (text.find('.') == std::string::npos)
        return text;
    size_t end = text.size();
    while (end > 0 && text[end - 1] == '0')
        --end;
    if (end > 0 && text[end - 1] == '.')
        --end;
    return text.substr(0, end);
}

// An empty operand counts as ZERO. The scale does not round the sum; it only sets how many zeros
// are returned when an operand cannot be parsed.
std::string BigDecimal::Add(const std::string& left, const std::string& right, int scale) {
    Decimal l, r;
    if (!Parse(left.empty() ? ZERO : left, l) || !Parse(right.empty() ? ZERO : right, r)) {
        return _zero(Resolve(scale, _scale));
    }
    return Sum(l, r, false);
}

std::string BigDecimal::Subtract(const std::string& left, const std::string& right, int scale) {
    Decimal l, r;
    if (!Parse(left.empty() ? ZERO : left, l) || !Parse(right.empty() ? ZERO : right, r)) {
        return _zero(Resolve(scale, _scale));
    }
    return Sum(l, r, true);
}

std::string BigDecimal::Multiply(const std::string& left, const std::string& right, int scale) {
    Decimal l, r;
    if (!Parse(left.empty() ? ZERO : left, l) || !Parse(right.empty() ? ZERO : right, r)) {
        return _zero(Resolve(scale, _scale));
    }
    // Scales add up when the integers are multiplied: 1.5 * -0.2 is 15 * 2 = 30 with scale 2,
    // written as "0.30", trimmed to "0.3" and signed as "-0.3".
    const BigInteger product = l.Unscaled() * r.Unscaled();
    return Write(l.negative != r.negative, product, l.Scale() + r.Scale(), true);
}

std::string BigDecimal::Divide(const std::string& left, const std::string& right, int scale) {
    // Tested before the divisor, so an empty dividend gives ZERO even when the divisor is empty or
    // zero.
    if (left.empty())
        return ZERO;
    if (right.empty())
        throw DivideByZeroException("Divide By ZERO");
    Decimal l, r;
    if (!Parse(left, l) || !Parse(right, r))
        return ZERO;
    const BigInteger divisor = r.Unscaled();
    if (divisor.IsZero())
        throw DivideByZeroException("Division By ZERO");
    // The signs are kept out of the integer division, so truncation is towards zero: -2 / 3 with 2
    // places is 200 / 3 = 66, written as "-0.66".
    const int places = Resolve(scale, _scale);
    // l / r * 10^places = lU * 10^(r.Scale + places) / (rU * 10^l.Scale), truncated.
    const BigInteger quotient = (l.Unscaled() * Pow10(r.Scale() + places)) / (divisor * Pow10(l.Scale()));
    return Write(l.negative != r.negative, quotient, places, true);
}

std::string BigDecimal::Modulus(const std::string& left, const std::string& right, int) {
    if (left.empty())
        return ZERO;
    if (right.empty())
        throw DivideByZeroException("Divide By ZERO");
    Decimal l, r;
    if (!Parse(left, l) || !Parse(right, r))
        return ZERO;
    // Only integer parts take part, so 7.9 by 2.5 is 7 % 2 = 1. A divisor such as 0.5 has the
    // integer part 0 and gives ZERO here instead of throwing, as does one of more than 18 digits.
    if (r.intDigits == "0" || r.intDigits.size() > 18)
        return ZERO;
    const BigInteger remainder = BigInteger(l.intDigits) % BigInteger(r.intDigits);
    // The dividend's sign is written even before a zero remainder.
    return (l.negative ? "-" : "") + remainder.ToString();
}

std::string BigDecimal::Pow(const std::string& left, const std::string& right, int) {
    if (left.empty())
        return ZERO;
    if (right.empty())
        return ONE;
    Decimal base, exponent;
    if (!Parse(left, base) || !Parse(right, exponent))
        return ZERO;
    // Eighteen digits always fit in uint64_t, so std::stoull below cannot overflow.
    if (exponent.intDigits.size() > 18)
        return ZERO;
    // The exponent's fraction is ignored, so 2.9 counts as 2. This test precedes the sign test, so
    // an exponent of -0.5 gives ONE and not ZERO.
    if (exponent.intDigits == "0")
        return ONE;
    if (exponent.negative)
        return ZERO;
    uint64_t remaining = std::stoull(exponent.intDigits);

    BigInteger result(1), square = base.Unscaled();
    int resultScale = 0, squareScale = base.Scale();
    bool resultNegative = false, squareNegative = base.negative;
    // Squares the base once per bit of the exponent and multiplies in the squares whose bit is
    // set. For 1.5 to the power 3, result goes from 15 with scale 1 to 15 * 225 = 3375 with scale
    // 3, which is "3.375".
    while (remaining != 0) {
        if ((remaining & 1u) != 0) {
            result = result * square;
            resultScale += squareScale;
            resultNegative = resultNegative != squareNegative;
        }
        remaining >>= 1;
        // After the last bit no further square is needed, which saves the largest multiplication
        // of the run.
        if (remaining != 0) {
            square = square * square;
            squareScale *= 2;
            squareNegative = false;
        }
    }
    return Write(resultNegative, result, resultScale, true);
}

int BigDecimal::CompareTo(const std::string& left, const std::string& right, int scale) {
    Decimal l, r;
    // Unparseable text gives 0, which a caller cannot tell from equality.
    if (!Parse(left.empty() ? ZERO : left, l) || !Parse(right.empty() ? ZERO : right, r))
        return 0;
    if (l.negative != r.negative)
        return l.negative ? -1 : 1;
    const int places = Resolve(scale, _scale);
    int order = 0;
    // Without leading zeros the longer integer part is the larger one, so "12" beats "9", which a
    // plain text comparison would get wrong.
    if (l.intDigits.size() != r.intDigits.size()) {
        order = l.intDigits.size() < r.intDigits.size() ? -1 : 1;
    } else if (const int c = l.intDigits.compare(r.intDigits); c != 0) {
        order = c < 0 ? -1 : 1;
    } else {
        // Missing digits count as 0, so 1.5 equals 1.50. Digits past the given places are ignored,
        // not rounded: 1.239 and 1.231 are equal at 2 places.
        for (int i = 0; i < places && order == 0; ++i) {
            const size_t k = static_cast<size_t>(i);
            const char a = k < l.fracDigits.size() ? l.fracDigits[k] : '0';
            const char b = k < r.fracDigits.size() ? r.fracDigits[k] : '0';
            if (a != b)
                order = a < b ? -1 : 1;
            if (k >= l.fracDigits.size() && k >= r.fracDigits.size())
                break;
        }
    }
    // Both signs are equal by now, and among negative numbers the larger magnitude is the smaller
    // number.
    return l.negative ? -order : order;
}

std::string BigDecimal::round(const std::string& left, int scale) {
    const int places = std::max(scale, 0);
    Decimal d;
    if (!Parse(left.empty() ? ZERO : left, d))
        return _zero(places);
    BigInteger magnitude = d.Unscaled();
    if (d.Scale() > places) {
        const int dropped = d.Scale() - places;
        // The first dropped digit decides alone, and halves go away from zero: -2.345 at 2 places
        // is 234 plus 1, so "-2.35".
        const bool up = d.fracDigits[static_cast<size_t>(places)] >= '5';
        magnitude = magnitude / Pow10(dropped);
        if (up)
            ++magnitude;
    } else {
        magnitude = magnitude * Pow10(places - d.Scale());
    }
    // Zeros are kept, so the result has exactly the requested places: 1.5 at 3 places gives
    // "1.500".
    return Write(d.negative, magnitude, places, false);
}

void BigDecimal::round(int scale) {
    // A scale of 0 or less leaves the value untouched, whereas the static round then rounds to an
    // integer.
    if (scale > 0)
        value = round(value, scale);
}

std::string BigDecimal::getDecPart() const {
    const size_t dot = value.find('.');
    // "5." has nothing after its point and gives ZERO, like a value without one.
    if (dot == std::string::npos || dot + 1 == value.size())
        return ZERO;
    return value.substr(dot + 1);
}

std::string BigDecimal::getLeftOfDot(const std::string& text) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos)
        return text;
    if (dot == 0)
        return ZERO;
    // Keeps the sign of text such as "-.5", which would otherwise return a bare "-".
    if (dot == 1 && text[0] == '-')
        return "-0";
    return text.substr(0, dot);
}

bool BigDecimal::Equals(const BigDecimal* left, const BigDecimal* right) {
    // Two null pointers are equal; a null and an object are not.
    if (left == nullptr || right == nullptr)
        return left == right;
    return left->Equals(*right);
}
