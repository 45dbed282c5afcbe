/*
 * Implements signed whole numbers of unlimited size, stored as two's-complement 32-bit words with
 * the least significant word first. Addition, subtraction, bitwise operations, shifts and
 * comparison work directly on those words and rely on reads past the used words giving the sign
 * fill. Multiplication, division and text conversion instead go through ToMag, which splits a
 * value into a sign and an unsigned magnitude, compute on the magnitude, and rebuild a signed
 * value with FromMag where one is needed. Results are built in local word vectors before they
 * become numbers, so operands are not changed along the way.
 */
#include "services/bignum/BigInteger.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <limits>

#include "platform/runtime/Exceptions.h"
#include "services/bignum/DivideByZeroException.h"

namespace {

// Unsigned magnitudes, least significant word first, no leading zero words (zero is empty).
using Mag = std::vector<uint32_t>;

// Restores the no-leading-zero rule after a calculation; CompareMag and DivModMag give wrong
// answers on magnitudes that break it.
void Trim(Mag& m) {
    while (!m.empty() && m.back() == 0)
        m.pop_back();
}

int CompareMag(const Mag& a, const Mag& b) {
    // With no leading zero words, the longer magnitude is the larger one, so words are compared
    // only when the lengths match, from the most significant down.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

// Splits a number into its sign and absolute value. A negative value is negated by inverting every
// word and adding one: the single word FFFFFFFF inverts to 0, plus 1 gives magnitude 1. The most
// negative value of a given width also works, because 80000000 maps to itself and is then read as
// unsigned.
Mag ToMag(const DigitsArray& d, bool& negative) {
    negative = d.IsNegative();
    Mag m(d.Data());
    if (negative) {
        uint64_t carry = 1;
        for (uint32_t& w : m) {
            const uint64_t v = static_cast<uint64_t>(static_cast<uint32_t>(~w)) + carry;
            w = static_cast<uint32_t>(v);
            // The carry goes past a word only when the inverted word was FFFFFFFF, that is, when
            // the original word was zero.
            carry = v >> 32;
        }
    }
    Trim(m);
    return m;
}

// The reverse of ToMag. Takes the magnitude by value because it is extended and negated in place.
// An empty magnitude with negative set still gives plain zero, since inverting 0 and adding one
// wraps to 0 and the last carry is dropped.
DigitsArray FromMag(Mag m, bool negative) {
    // Without this word a magnitude such as 80000000 would read back as a negative number.
    m.push_back(0u);  // room for the sign bit
    if (negative) {
        uint64_t carry = 1;
        for (uint32_t& w : m) {
            const uint64_t v = static_cast<uint64_t>(static_cast<uint32_t>(~w)) + carry;
            w = static_cast<uint32_t>(v);
            carry = v >> 32;
        }
    }
    return DigitsArray(std::move(m));
}

// Schoolbook multiplication: each word of a adds one shifted row of partial products into r. The
// product of two magnitudes never needs more than the sum of their word counts.
Mag MulMag(const Mag& a, const Mag& b) {
    if (a.empty() || b.empty())
        return {};
    Mag r(a.size() + b.size(), 0u);
    for (size_t i = 0; i < a.size(); ++i) {
        uint64_t carry = 0;
        const uint64_t ai = a[i];
        for (size_t j = 0; j < b.size(); ++j) {
            // This cannot overflow 64 bits: the largest product plus the two largest 32-bit
            // additions is exactly 2^64 - 1.
            const uint64_t t = ai * b[j] + r[i + j] + carry;
            r[i + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        // Plain assignment is enough, because no earlier row has reached this word yet.
        r[i + b.size()] = static_cast<uint32_t>(carry);
    }
    Trim(r);
    return r;
}

// m = m * factor + addend, in place.
void MulAddSmall(Mag& m, uint32_t factor, uint32_t addend) {
    // The addend enters as the first carry, so an empty magnitude (zero) simply becomes the
    // addend, or stays empty when that is zero too.
    uint64_t carry = addend;
    for (uint32_t& w : m) {
        const uint64_t t = static_cast<uint64_t>(w) * factor + carry;
        w = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    if (carry != 0)
        m.push_back(static_cast<uint32_t>(carry));
}

// m = m / divisor in place; returns the remainder.
uint32_t DivSmall(Mag& m, uint32_t divisor) {
    uint64_t rem = 0;
    for (size_t i = m.size(); i-- > 0;) {
        // The remainder is always below the divisor, so the quotient of this two-word value fits
        // one word. Dividing 12345678901 by 1000000000 leaves 12 in m and returns 345678901.
        const uint64_t cur = (rem << 32) | m[i];
        m[i] = static_cast<uint32_t>(cur / divisor);
        rem = cur % divisor;
    }
    Trim(m);
    return static_cast<uint32_t>(rem);
}

// Long division of magnitudes (Knuth, algorithm D); v is not zero.
void DivModMag(const Mag& u, const Mag& v, Mag& q, Mag& r) {
    // A dividend below the divisor is its own remainder. Handling it here also guarantees that u
    // has at least as many words as v below, so the word count difference cannot wrap. q and r
    // must be separate objects from u and v, since they are written while the inputs are still
    // needed.
    if (CompareMag(u, v) < 0) {
        q.clear();
        r = u;
        return;
    }
    // The general algorithm looks at the two top words of the divisor, so a one-word divisor has
    // to take the simple path.
    if (v.size() == 1) {
        q = u;
        const uint32_t rem = DivSmall(q, v[0]);
        r.clear();
        if (rem != 0)
            r.push_back(rem);
        return;
    }
    const size_t n = v.size();
    const size_t m = u.size() - n;
    // Both operands are shifted left until the divisor's top bit is set, which keeps each quotient
    // estimate close to the true digit. The quotient is unaffected; the remainder is shifted back
    // at the end.
    const int s = std::countl_zero(v.back());
    Mag vn(n), un(u.size() + 1);
    for (size_t i = n; i-- > 0;) {
        // A shift of zero is treated separately here and below because shifting a 32-bit word by
        // 32 - 0 = 32 bits is undefined in C++.
        vn[i] = (v[i] << s) | (s != 0 && i > 0 ? v[i - 1] >> (32 - s) : 0u);
    }
    // The dividend gets one extra top word to catch the bits shifted out; the first quotient step
    // reads it even when it is zero.
    un[u.size()] = s != 0 ? u.back() >> (32 - s) : 0u;
    for (size_t i = u.size(); i-- > 0;) {
        un[i] = (u[i] << s) | (s != 0 && i > 0 ? u[i - 1] >> (32 - s) : 0u);
    }
    constexpr uint64_t base = 1ull << 32;
    q.assign(m + 1, 0u);
    for (size_t j = m + 1; j-- > 0;) {
        // Estimates one quotient word from the top two words of the current dividend and the top
        // word of the divisor.
        const uint64_t num = (static_cast<uint64_t>(un[j + n]) << 32) | un[j + n - 1];
        uint64_t qhat = num / vn[n - 1];
        uint64_t rhat = num % vn[n - 1];
        // Lowers the estimate while it does not fit a word or the divisor's second word shows it
        // is too large. The size test must come first, as it keeps the product within 64 bits;
        // leaving once rhat reaches the base keeps its shift from losing bits.
        while (qhat >= base || qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2])) {
            --qhat;
            rhat += vn[n - 1];
            if (rhat >= base)
                break;
        }
        // Subtracts qhat times the divisor from the current window of un. carry holds the high
        // half of each product and borrow the subtraction's own shortfall, so they are tracked
        // apart.
        int64_t borrow = 0;
        uint64_t carry = 0;
        for (size_t i = 0; i < n; ++i) {
            const uint64_t p = qhat * vn[i] + carry;
            carry = p >> 32;
            const int64_t t = static_cast<int64_t>(un[i + j]) - borrow - static_cast<int64_t>(p & 0xFFFFFFFFu);
            un[i + j] = static_cast<uint32_t>(t);
            borrow = t < 0 ? 1 : 0;
        }
        const int64_t t = static_cast<int64_t>(un[j + n]) - borrow - static_cast<int64_t>(carry);
        un[j + n] = static_cast<uint32_t>(t);
        // A negative top word means the subtraction went below zero.
        if (t < 0) {
            // The estimate was one too large: add the divisor back once.
            --qhat;
            uint64_t c = 0;
            for (size_t i = 0; i < n; ++i) {
                const uint64_t sum = static_cast<uint64_t>(un[i + j]) + vn[i] + c;
                un[i + j] = static_cast<uint32_t>(sum);
                c = sum >> 32;
            }
            // The carry out of this addition is dropped on purpose: it cancels the borrow left by
            // the subtraction.
            un[j + n] = static_cast<uint32_t>(un[j + n] + c);
        }
        q[j] = static_cast<uint32_t>(qhat);
    }
    Trim(q);
    r.assign(n, 0u);
    for (size_t i = 0; i < n; ++i) {
        // Undoes the normalising shift. un[i + 1] is valid even for the last i, because un is
        // longer than the divisor by at least one word.
        r[i] = (un[i] >> s) | (s != 0 ? un[i + 1] << (32 - s) : 0u);
    }
    Trim(r);
}

// The largest power of radix that fits a word, and its exponent.
void Chunk(int radix, uint32_t& power, int& digits) {
    power = static_cast<uint32_t>(radix);
    digits = 1;
    // Multiplies in 64 bits so the test itself cannot wrap. Radix 10 stops at 1000000000 with 9
    // digits, radix 16 at 10000000 hex with 7, since one more step would be 2^32. A radix below 2
    // would loop forever, so callers check the range first.
    while (static_cast<uint64_t>(power) * static_cast<uint64_t>(radix) <= 0xFFFFFFFFull) {
        power *= static_cast<uint32_t>(radix);
        ++digits;
    }
}

[[noreturn]] void OutOfRange(const std::string& paramName) {
    throw runtime::ArgumentOutOfRangeException("Specified argument was out of the range of valid values. (Parameter '" +
                                               paramName + "')");
}

template <typename T>
T ParseAs(const BigInteger& value, const char* typeName) {
    // Converts through decimal text and lets from_chars do the range check for the target type. An
    // unsigned target accepts no minus sign, so negative values end in the same OverflowException
    // as values that are too large.
    const std::string text = value.ToString();
    T result{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        throw runtime::OverflowException(std::string("Value was either too large or too small for ") + typeName + ".");
    }
    return result;
}

DigitsArray FromSigned(int64_t number) {
    // Widening to 64 bits has already copied the sign into the upper word, so these two words are
    // a valid two's-complement value: -1 becomes FFFFFFFF FFFFFFFF.
    const uint64_t bits = static_cast<uint64_t>(number);
    return DigitsArray({static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)});
}

template <typename Op>
BigInteger Bitwise(const BigInteger& l, const BigInteger& r, Op op) {
    // The wider operand's width is enough, with no extra word: bitwise operations carry nothing,
    // and the result's sign bit is simply the operation applied to the two sign bits.
    const int n = std::max(l.Digits().DataUsed(), r.Digits().DataUsed());
    std::vector<uint32_t> words(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        words[static_cast<size_t>(i)] = op(l.Digits().Word(i), r.Digits().Word(i));
    return BigInteger(DigitsArray(std::move(words)));
}

}  // namespace

BigInteger::BigInteger() = default;
BigInteger::BigInteger(int32_t number) : m_digits(FromSigned(number)) {}
// The zero word keeps large unsigned values positive; 4294967295 alone would have its top bit set
// and read as -1. The uint64_t constructor does the same.
BigInteger::BigInteger(uint32_t number) : m_digits(std::vector<uint32_t>{number, 0u}) {}
BigInteger::BigInteger(int64_t number) : m_digits(FromSigned(number)) {}
BigInteger::BigInteger(uint64_t number)
    : m_digits(std::vector<uint32_t>{static_cast<uint32_t>(number), static_cast<uint32_t>(number >> 32), 0u}) {}

BigInteger::BigInteger(const std::vector<uint8_t>& array) : BigInteger(array, 0, static_cast<int>(array.size())) {}

// Reads the bytes as an unsigned big-endian number, so the result is never negative even when the
// first byte is 80 hex or more. A length of zero gives zero.
BigInteger::BigInteger(const std::vector<uint8_t>& array, int offset, int length) {
    if (offset < 0 || offset > static_cast<int>(array.size()))
        OutOfRange("offset");
    // Subtracting the offset, already known to be in range, avoids the overflow that offset +
    // length could cause.
    if (length < 0 || length > static_cast<int>(array.size()) - offset)
        OutOfRange("length");
    Mag m((static_cast<size_t>(length) + 3) / 4, 0u);
    for (int i = 0; i < length; ++i) {
        const int fromEnd = length - 1 - i;  // byte significance
        // Places each byte by its distance from the end: for 01 02 03 04 05, the 05 goes to the
        // lowest byte of word 0 and the 01 to word 1, giving the words 02030405 and 00000001.
        m[static_cast<size_t>(fromEnd / 4)] |= static_cast<uint32_t>(array[static_cast<size_t>(offset + i)])
                                               << (8 * (fromEnd % 4));
    }
    Trim(m);
    m_digits = FromMag(std::move(m), false);
}

BigInteger::BigInteger(const std::string& digits) {
    Construct(digits, 10);
}
BigInteger::BigInteger(const char* digits) {
    if (digits == nullptr)
        throw runtime::ArgumentException("Value cannot be null. (Parameter 'digits')");
    Construct(digits, 10);
}
BigInteger::BigInteger(const std::string& digits, int radix) {
    Construct(digits, radix);
}
BigInteger::BigInteger(DigitsArray digits) : m_digits(std::move(digits)) {}

// Parses text by collecting digits into word-sized chunks and folding each into the magnitude with
// one multiply-add, instead of one big-number step per digit. Outer blanks are skipped and one
// leading minus is accepted; a plus sign, inner blanks, or a digit not below the radix are
// rejected as out of range.
void BigInteger::Construct(const std::string& digits, int radix) {
    if (radix < 2 || radix > 36)
        OutOfRange("radix");
    size_t begin = 0, end = digits.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (begin < end && blank(digits[begin]))
        ++begin;
    while (end > begin && blank(digits[end - 1]))
        --end;
    bool negative = false;
    if (begin < end && digits[begin] == '-') {
        negative = true;
        ++begin;
    }
    // Catches empty text, blanks alone and a lone minus sign.
    if (begin == end)
        OutOfRange("digits");

    uint32_t chunkPower;
    int chunkDigits;
    Chunk(radix, chunkPower, chunkDigits);
    Mag m;
    // Leading chunk first so that every later chunk is a full one.
    size_t pos = begin;
    // "123456789012" in radix 10 has 12 digits against chunks of 9, so the first chunk is "123"
    // and the next "456789012", giving 123 * 1000000000 + 456789012.
    int take = static_cast<int>((end - begin) % static_cast<size_t>(chunkDigits));
    if (take == 0)
        take = chunkDigits;
    while (pos < end) {
        uint32_t value = 0, scale = 1;
        for (int k = 0; k < take; ++k, ++pos) {
            char c = digits[pos];
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            int d;
            if (c >= '0' && c <= '9') {
                d = c - '0';
            } else if (c >= 'A' && c <= 'Z') {
                d = c - 'A' + 10;
            } else {
                OutOfRange("digits");
            }
            if (d >= radix)
                OutOfRange("digits");
            value = value * static_cast<uint32_t>(radix) + static_cast<uint32_t>(d);
            // scale ends as the radix to the power of the digits taken, which Chunk guarantees to
            // fit 32 bits.
            scale *= static_cast<uint32_t>(radix);
        }
        MulAddSmall(m, scale, value);
        take = chunkDigits;
    }
    Trim(m);
    m_digits = FromMag(std::move(m), negative);
}

BigInteger BigInteger::Add(const BigInteger& leftSide, const BigInteger& rightSide) {
    // One word beyond the wider operand leaves room for growth: 7FFFFFFF + 1 gives 80000000 with a
    // zero word above it, so it stays positive. The carry out of that last word is dropped, as
    // two's complement requires.
    const int n = std::max(leftSide.m_digits.DataUsed(), rightSide.m_digits.DataUsed()) + 1;
    std::vector<uint32_t> words(static_cast<size_t>(n));
    uint64_t carry = 0;
    for (int i = 0; i < n; ++i) {
        const uint64_t t = static_cast<uint64_t>(leftSide.m_digits.Word(i)) + rightSide.m_digits.Word(i) + carry;
        words[static_cast<size_t>(i)] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    return BigInteger(DigitsArray(std::move(words)));
}

BigInteger BigInteger::Subtract(const BigInteger& leftSide, const BigInteger& rightSide) {
    const int n = std::max(leftSide.m_digits.DataUsed(), rightSide.m_digits.DataUsed()) + 1;
    std::vector<uint32_t> words(static_cast<size_t>(n));
    uint64_t carry = 1;  // l + ~r + 1
    for (int i = 0; i < n; ++i) {
        const uint64_t t = static_cast<uint64_t>(leftSide.m_digits.Word(i)) +
                           static_cast<uint32_t>(~rightSide.m_digits.Word(i)) + carry;
        words[static_cast<size_t>(i)] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    return BigInteger(DigitsArray(std::move(words)));
}

BigInteger BigInteger::Negate(const BigInteger& leftSide) {
    // Going through Subtract gives the extra word needed when negating the most negative value of
    // a width.
    return Subtract(BigInteger(), leftSide);
}
BigInteger BigInteger::Increment(const BigInteger& leftSide) {
    return Add(leftSide, BigInteger(1));
}
BigInteger BigInteger::Decrement(const BigInteger& leftSide) {
    return Subtract(leftSide, BigInteger(1));
}
BigInteger BigInteger::Abs(const BigInteger& leftSide) {
    return leftSide.IsNegative() ? Negate(leftSide) : leftSide;
}

BigInteger BigInteger::operator++(int) {
    BigInteger old = *this;
    ++*this;
    return old;
}

BigInteger BigInteger::operator--(int) {
    BigInteger old = *this;
    --*this;
    return old;
}

BigInteger BigInteger::Multiply(const BigInteger& leftSide, const BigInteger& rightSide) {
    bool ln, rn;
    const Mag a = ToMag(leftSide.m_digits, ln);
    const Mag b = ToMag(rightSide.m_digits, rn);
    // The sign is negative when exactly one operand is; a zero product comes out as plain zero
    // either way.
    return BigInteger(FromMag(MulMag(a, b), ln != rn));
}

// Truncates toward zero, with the remainder taking the dividend's sign: -7 / 2 gives -3 and -1,
// while 7 / -2 gives -3 and 1. Both outputs are written only after the inputs have been copied and
// used, so either may be the same object as an operand, but they must differ from each other.
void BigInteger::Divide(const BigInteger& leftSide, const BigInteger& rightSide, BigInteger& quotient,
                        BigInteger& remainder) {
    if (rightSide.IsZero())
        throw DivideByZeroException();
    bool ln, rn;
    const Mag a = ToMag(leftSide.m_digits, ln);
    const Mag b = ToMag(rightSide.m_digits, rn);
    Mag q, r;
    DivModMag(a, b, q, r);
    quotient = BigInteger(FromMag(std::move(q), ln != rn));
    remainder = BigInteger(FromMag(std::move(r), ln));
}

BigInteger BigInteger::Divide(const BigInteger& leftSide, const BigInteger& rightSide) {
    BigInteger q, r;
    Divide(leftSide, rightSide, q, r);
    return q;
}

BigInteger BigInteger::Modulus(const BigInteger& leftSide, const BigInteger& rightSide) {
    BigInteger q, r;
    Divide(leftSide, rightSide, q, r);
    return r;
}

// Square-and-multiply: one pass per bit of the exponent, multiplying in the current square where
// the bit is set. For power 13 (binary 1101) the result collects b, b^4 and b^8. Power 0 gives 1
// for every base, zero included.
BigInteger BigInteger::Pow(const BigInteger& b, int power) {
    if (power < 0)
        throw runtime::ArgumentOutOfRangeException("Currently negative exponents are not supported");
    BigInteger result(1);
    BigInteger square = b;
    for (unsigned bits = static_cast<unsigned>(power); bits != 0; bits >>= 1) {
        if ((bits & 1u) != 0)
            result = Multiply(result, square);
        // Skips the squaring after the last bit, which would be the largest multiplication and go
        // unused.
        if (bits > 1)
            square = Multiply(square, square);
    }
    return result;
}

BigInteger BigInteger::BitwiseAnd(const BigInteger& leftSide, const BigInteger& rightSide) {
    return Bitwise(leftSide, rightSide, [](uint32_t a, uint32_t b) { return a & b; });
}
BigInteger BigInteger::BitwiseOr(const BigInteger& leftSide, const BigInteger& rightSide) {
    return Bitwise(leftSide, rightSide, [](uint32_t a, uint32_t b) { return a | b; });
}
BigInteger BigInteger::Xor(const BigInteger& leftSide, const BigInteger& rightSide) {
    return Bitwise(leftSide, rightSide, [](uint32_t a, uint32_t b) { return a ^ b; });
}
BigInteger BigInteger::OnesComplement(const BigInteger& leftSide) {
    return Bitwise(leftSide, leftSide, [](uint32_t a, uint32_t) { return ~a; });
}

BigInteger BigInteger::LeftShift(const BigInteger& leftSide, int shiftCount) {
    if (shiftCount < 0)
        return RightShift(leftSide, -shiftCount);
    const int wordShift = shiftCount / 32, bitShift = shiftCount % 32;
    // The additional word receives the bits pushed out of the top and the sign fill above them.
    const int n = leftSide.m_digits.DataUsed() + wordShift + 1;
    std::vector<uint32_t> words(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int src = i - wordShift;
        // Each result word joins the low bits of one source word with the high bits of the word
        // below it. Shifting 1 by 33 moves one word and one bit, so word 1 becomes 2. Whole words
        // below the shift are filled with zero.
        uint32_t w = src >= 0 ? leftSide.m_digits.Word(src) << bitShift : 0u;
        if (bitShift != 0 && src - 1 >= 0)
            w |= leftSide.m_digits.Word(src - 1) >> (32 - bitShift);
        words[static_cast<size_t>(i)] = w;
    }
    return BigInteger(DigitsArray(std::move(words)));
}

BigInteger BigInteger::RightShift(const BigInteger& leftSide, int shiftCount) {
    if (shiftCount < 0)
        return LeftShift(leftSide, -shiftCount);
    const int wordShift = shiftCount / 32, bitShift = shiftCount % 32;
    // At least one word is kept, so shifting out every bit leaves the sign fill: 0 for positive
    // values and -1 for negative ones.
    const int n = std::max(1, leftSide.m_digits.DataUsed() - wordShift);
    std::vector<uint32_t> words(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int src = i + wordShift;
        // The sign fill read above the top word makes this an arithmetic shift that rounds down:
        // -5 shifted by 1 gives -3, whereas Divide by 2 gives -2.
        uint32_t w = leftSide.m_digits.Word(src) >> bitShift;
        if (bitShift != 0)
            w |= leftSide.m_digits.Word(src + 1) << (32 - bitShift);
        words[static_cast<size_t>(i)] = w;
    }
    return BigInteger(DigitsArray(std::move(words)));
}

int BigInteger::Compare(const BigInteger& leftSide, const BigInteger& rightSide) {
    if (&leftSide == &rightSide)
        return 0;
    // Signs have to be settled first, because a negative value's words look larger than a positive
    // value's when compared as unsigned.
    const bool ln = leftSide.IsNegative(), rn = rightSide.IsNegative();
    if (ln != rn)
        return ln ? -1 : 1;
    // Same sign: two's-complement words of equal width order as unsigned words.
    const int n = std::max(leftSide.m_digits.DataUsed(), rightSide.m_digits.DataUsed());
    for (int i = n; i-- > 0;) {
        const uint32_t a = leftSide.m_digits.Word(i), b = rightSide.m_digits.Word(i);
        if (a != b)
            return a > b ? 1 : -1;
    }
    return 0;
}

int32_t BigInteger::GetHashCode() const {
    uint32_t hash = 0;
    for (uint32_t w : m_digits.Data())
        hash ^= w;
    return static_cast<int32_t>(hash);
}

// Peels off word-sized chunks from the low end with DivSmall and collects the digits in reverse.
// In radix 10, 1000000005 first yields the chunk 5, written as nine digits with zeros, and then 1.
std::string BigInteger::ToString(int radix) const {
    if (radix < 2 || radix > 36)
        OutOfRange("radix");
    // Zero has an empty magnitude, so the loop below would produce no digits at all.
    if (IsZero())
        return "0";
    static constexpr char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    bool negative;
    Mag m = ToMag(m_digits, negative);
    uint32_t chunkPower;
    int chunkDigits;
    Chunk(radix, chunkPower, chunkDigits);
    std::string reversed;
    reversed.reserve(m.size() * 10 + 1);
    while (!m.empty()) {
        uint32_t rem = DivSmall(m, chunkPower);
        // Every chunk but the most significant one is written in full, zeros included.
        for (int k = 0; k < chunkDigits && (rem != 0 || !m.empty()); ++k) {
            reversed.push_back(kChars[rem % static_cast<uint32_t>(radix)]);
            rem /= static_cast<uint32_t>(radix);
        }
    }
    // Only decimal text carries a sign; other radices show the magnitude alone, so -255 in radix
    // 16 reads "ff".
    if (negative && radix == 10)
        reversed.push_back('-');
    return std::string(reversed.rbegin(), reversed.rend());
}

// Prints the raw two's-complement words, so negative values show their sign fill instead of a
// minus. The top word is printed without padding and the lower ones as full eight digits, which
// keeps their inner zeros. There must be at least one stored word.
std::string BigInteger::ToHexString() const {
    const auto& data = m_digits.Data();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", data.back());
    std::string text = buf;
    for (size_t i = data.size() - 1; i-- > 0;) {
        std::snprintf(buf, sizeof buf, "%08X", data[i]);
        text += buf;
    }
    return text;
}

std::string BigInteger::GetDataAsString() const {
    std::string text = "dataUsed=" + std::to_string(m_digits.DataUsed()) + ":";
    char buf[16];
    for (size_t i = m_digits.Data().size(); i-- > 0;) {
        std::snprintf(buf, sizeof buf, " %08X", m_digits.Data()[i]);
        text += buf;
    }
    return text;
}

int16_t BigInteger::ToInt16(const BigInteger& value) {
    return ParseAs<int16_t>(value, "an Int16");
}
uint16_t BigInteger::ToUInt16(const BigInteger& value) {
    return ParseAs<uint16_t>(value, "a UInt16");
}
int32_t BigInteger::ToInt32(const BigInteger& value) {
    return ParseAs<int32_t>(value, "an Int32");
}
uint32_t BigInteger::ToUInt32(const BigInteger& value) {
    return ParseAs<uint32_t>(value, "a UInt32");
}
int64_t BigInteger::ToInt64(const BigInteger& value) {
    return ParseAs<int64_t>(value, "an Int64");
}
uint64_t BigInteger::ToUInt64(const BigInteger& value) {
    return ParseAs<uint64_t>(value, "a UInt64");
}
