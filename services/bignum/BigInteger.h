/*
 * Wraps a DigitsArray of two's complement words as a value type with the usual integer operators.
 * The arithmetic, bitwise and shift operators forward to the static functions, which take their
 * operands by const reference and return a new value. Equality compares the stored words directly,
 * while the ordering operators go through Compare, so the two must agree on when values are equal.
 * Both the sign and the zero test are read from the words; no separate sign is kept.
 */
#pragma once
// A signed integer of any size. The program keeps the coin balances in it, read from and written back to
// decimal text; the rest of the arithmetic is offered as a general tool.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/bignum/DigitsArray.h"

class BigInteger {
public:
    BigInteger();
    // The integer and text constructors are implicit on purpose of use: a plain number can stand
    // where a BigInteger is expected, as in balance + 1.
    BigInteger(int32_t number);
    // Signed and unsigned numbers need separate overloads because the same bits mean different
    // values: 0xFFFFFFFF is -1 as int32_t but 4294967295 as uint32_t. DigitsArray takes the top
    // bit as the sign, so the unsigned value needs a second word of 0 to stay positive.
    BigInteger(uint32_t number);
    BigInteger(int64_t number);
    BigInteger(uint64_t number);
    // Most significant byte first, read as an unsigned magnitude.
    explicit BigInteger(const std::vector<uint8_t>& array);
    BigInteger(const std::vector<uint8_t>& array, int offset, int length);
    // Decimal text; a malformed text throws runtime::ArgumentOutOfRangeException naming "digits".
    BigInteger(const std::string& digits);
    // Needed for literals in expressions: without it balance + "100" would take two user-defined
    // conversions, to std::string and then to BigInteger, and C++ applies only one implicitly.
    BigInteger(const char* digits);
    BigInteger(const std::string& digits, int radix);
    // The words are read as two's complement, least significant first, so a set top bit in the
    // last word makes the value negative.
    explicit BigInteger(DigitsArray digits);

    bool IsNegative() const { return m_digits.IsNegative(); }
    bool IsZero() const { return m_digits.IsZero(); }
    // The reference points into this object: it must not outlive it, and it shows the new words
    // after an assignment.
    const DigitsArray& Digits() const { return m_digits; }

    static BigInteger Add(const BigInteger& leftSide, const BigInteger& rightSide);
    static BigInteger Subtract(const BigInteger& leftSide, const BigInteger& rightSide);
    static BigInteger Negate(const BigInteger& leftSide);
    static BigInteger Increment(const BigInteger& leftSide);
    static BigInteger Decrement(const BigInteger& leftSide);
    static BigInteger Abs(const BigInteger& leftSide);
    static BigInteger Multiply(const BigInteger& leftSide, const BigInteger& rightSide);
    // Truncates toward zero; a zero divisor throws DivideByZeroException.
    static BigInteger Divide(const BigInteger& leftSide, const BigInteger& rightSide);
    static void Divide(const BigInteger& leftSide, const BigInteger& rightSide, BigInteger& quotient,
                       BigInteger& remainder);
    // The remainder carries the dividend's sign.
    static BigInteger Modulus(const BigInteger& leftSide, const BigInteger& rightSide);
    static BigInteger Pow(const BigInteger& b, int power);

    static BigInteger BitwiseAnd(const BigInteger& leftSide, const BigInteger& rightSide);
    static BigInteger BitwiseOr(const BigInteger& leftSide, const BigInteger& rightSide);
    static BigInteger Xor(const BigInteger& leftSide, const BigInteger& rightSide);
    static BigInteger OnesComplement(const BigInteger& leftSide);
    static BigInteger LeftShift(const BigInteger& leftSide, int shiftCount);
    // Keeps the sign: -1 >> n stays -1.
    static BigInteger RightShift(const BigInteger& leftSide, int shiftCount);

    // 1 when left is greater, 0 when equal, -1 otherwise.
    static int Compare(const BigInteger& leftSide, const BigInteger& rightSide);
    int CompareTo(const BigInteger& value) const { return Compare(*this, value); }
    // Comparing words is enough only because DigitsArray trims them: 5 is held as {5}, not {5, 0}.
    // Words that skipped the trimming would make equal values compare as different.
    bool Equals(const BigInteger& other) const { return m_digits == other.m_digits; }
    int32_t GetHashCode() const;

    std::string ToString() const { return ToString(10); }
    // Radix 2 to 36, lowercase letters from 10 up; only radix 10 writes a "-" for negative values.
    std::string ToString(int radix) const;
    std::string ToHexString() const;
    std::string GetDataAsString() const;
    // Implicit, so a BigInteger can be passed where a std::string is expected; the text is then
    // decimal.
    operator std::string() const { return ToString(); }

    static int16_t ToInt16(const BigInteger& value);
    static uint16_t ToUInt16(const BigInteger& value);
    static int32_t ToInt32(const BigInteger& value);
    static uint32_t ToUInt32(const BigInteger& value);
    static int64_t ToInt64(const BigInteger& value);
    static uint64_t ToUInt64(const BigInteger& value);

    BigInteger operator-() const { return Negate(*this); }
    BigInteger operator~() const { return OnesComplement(*this); }
    // Increment leaves its argument alone, so the result has to be assigned back to change this
    // object.
    BigInteger& operator++() { return *this = Increment(*this); }
    BigInteger operator++(int);
    BigInteger& operator--() { return *this = Decrement(*this); }
    BigInteger operator--(int);

    // As friends taking both operands as parameters, these operators convert either side, so 1 +
    // balance works as well as balance + 1.
    friend BigInteger operator+(const BigInteger& l, const BigInteger& r) { return Add(l, r); }
    friend BigInteger operator-(const BigInteger& l, const BigInteger& r) { return Subtract(l, r); }
    friend BigInteger operator*(const BigInteger& l, const BigInteger& r) { return Multiply(l, r); }
    friend BigInteger operator/(const BigInteger& l, const BigInteger& r) { return Divide(l, r); }
    friend BigInteger operator%(const BigInteger& l, const BigInteger& r) { return Modulus(l, r); }
    // Overloads keep the built-in precedence, so a & b == c groups as a & (b == c). It still
    // compiles, since the bool promotes to int and converts to BigInteger; write the parentheses
    // when combining &, | or ^ with a comparison.
    friend BigInteger operator&(const BigInteger& l, const BigInteger& r) { return BitwiseAnd(l, r); }
    friend BigInteger operator|(const BigInteger& l, const BigInteger& r) { return BitwiseOr(l, r); }
    friend BigInteger operator^(const BigInteger& l, const BigInteger& r) { return Xor(l, r); }
    friend BigInteger operator<<(const BigInteger& l, int n) { return LeftShift(l, n); }
    friend BigInteger operator>>(const BigInteger& l, int n) { return RightShift(l, n); }

    friend bool operator==(const BigInteger& l, const BigInteger& r) { return l.Equals(r); }
    friend bool operator!=(const BigInteger& l, const BigInteger& r) { return !l.Equals(r); }
    // The orderings test only the sign of Compare's result, with the left operand passed first;
    // swapping the arguments would reverse them.
    friend bool operator<(const BigInteger& l, const BigInteger& r) { return Compare(l, r) < 0; }
    friend bool operator>(const BigInteger& l, const BigInteger& r) { return Compare(l, r) > 0; }
    friend bool operator<=(const BigInteger& l, const BigInteger& r) { return Compare(l, r) <= 0; }
    friend bool operator>=(const BigInteger& l, const BigInteger& r) { return Compare(l, r) >= 0; }

private:
    void Construct(const std::string& digits, int radix);

    DigitsArray m_digits;
};
