/*
 * Pins down how BigInteger parses, prints, calculates, compares, shifts and narrows. Nearly all
 * results are compared as decimal text from ToString, and many operands are built from text, so
 * the round-trip and parsing tests carry the rest: if they fail, arithmetic failures say little.
 * Known results sit in tables, while long division is also checked by its defining identity on
 * random operands made by Digits. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/runtime/Exceptions.h"
#include "services/bignum/BigInteger.h"
#include "services/bignum/DivideByZeroException.h"

namespace {

// The first digit is drawn from 1 to 9, so the text has no leading zero to lose in a round trip
// and its value is never zero. The same count and seed give the same text, as std::mt19937 has a
// fixed sequence. A count of 0 still yields one digit.
std::string Digits(size_t count, uint32_t seed) {
    std::mt19937 gen(seed);
    std::string text(1, static_cast<char>('1' + gen() % 9));
    while (text.size() < count)
        text.push_back(static_cast<char>('0' + gen() % 10));
    return text;
}

TEST(BigIntegerTest, DecimalTextRoundTripsAtAnyLength) {
    // Each text must already be in normal form, because exactly the same text has to come back.
    // The 1 with sixty zeros shows whether zeros inside a number survive printing;
    // 18446744073709551616 is 2^64.
    const std::string cases[] = {"0",
                                 "1",
                                 "-1",
                                 "7",
                                 "1234567890123456789",
                                 "-9223372036854775808",
                                 "18446744073709551616",
                                 Digits(40, 1),
                                 "-" + Digits(40, 2),
                                 Digits(400, 3),
                                 "-" + Digits(400, 4),
                                 "1" + std::string(60, '0')};
    for (const std::string& text : cases) {
        EXPECT_EQ(BigInteger(text).ToString(), text);
        EXPECT_EQ(static_cast<std::string>(BigInteger(text)), text);
    }
}

TEST(BigIntegerTest, ParseNormalisesBlanksZerosAndCase) {
    EXPECT_EQ(BigInteger("  123\t").ToString(), "123");
    EXPECT_EQ(BigInteger("007").ToString(), "7");
    EXPECT_EQ(BigInteger("-0").ToString(), "0");
    EXPECT_TRUE(BigInteger("-000").IsZero());
    EXPECT_EQ(BigInteger("ff", 16).ToString(), "255");
    EXPECT_EQ(BigInteger("FF", 16).ToString(), "255");
    // z is the digit 35, so zz in radix 36 is 35 * 36 + 35 = 1295.
    EXPECT_EQ(BigInteger("-zz", 36).ToString(), "-1295");
}

TEST(BigIntegerTest, MalformedTextThrowsACatchableError) {
    // Blanks may surround a number but not split it, and a plus sign or a radix prefix is refused.
    // The last entry holds Arabic-Indic digits, which do not count as decimal digits here.
    for (const char* text : {"", "   ", "-", "+5", "1a", "12 3", "1.5", "--1", "0x10", "١٢"}) {
        EXPECT_THROW(BigInteger{std::string(text)}, runtime::ArgumentOutOfRangeException) << text;
    }
    // A digit must be below the radix, so 2 is refused in radix 2. Radix 37 fails for itself, as
    // 0-9 and a-z supply just 36 digits.
    EXPECT_THROW(BigInteger("2", 2), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(BigInteger("1", 37), runtime::ArgumentOutOfRangeException);
    try {
        BigInteger b("12x");
        FAIL();
    } catch (const runtime::ArgumentOutOfRangeException& e) {
        EXPECT_NE(std::string(e.what()).find("digits"), std::string::npos);
    }
}

TEST(BigIntegerTest, FixedWidthConstructorsWriteTheirValue) {
    EXPECT_EQ(BigInteger(int64_t{INT64_MIN}).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInteger(uint64_t{UINT64_MAX}).ToString(), "18446744073709551615");
    EXPECT_EQ(BigInteger(uint32_t{0x80000000u}).ToString(), "2147483648");
    EXPECT_EQ(BigInteger(int32_t{-2147483647 - 1}).ToString(), "-2147483648");
    // Bytes are an unsigned number with the most significant byte first: 01 00 is 256, and four FF
    // bytes are 4294967295, not -1.
    EXPECT_EQ(BigInteger(std::vector<uint8_t>{0x01, 0x00}).ToString(), "256");
    EXPECT_EQ(BigInteger(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}).ToString(), "4294967295");
    EXPECT_EQ(BigInteger(std::vector<uint8_t>{9, 0x12, 0x34, 9}, 1, 2).ToString(), "4660");
}

TEST(BigIntegerTest, EqualityIsByValue) {
    EXPECT_TRUE(BigInteger("007") == BigInteger("7"));
    EXPECT_FALSE(BigInteger("-5") == BigInteger("5"));
    EXPECT_TRUE(BigInteger("-5") != BigInteger("5"));
    EXPECT_TRUE(BigInteger(uint32_t{0x80000000u}) == BigInteger("2147483648"));
    EXPECT_EQ(BigInteger("123456789012345678901").GetHashCode(), BigInteger("0123456789012345678901").GetHashCode());
}

// Operands with the expected result of each operator. Quotients are cut toward zero and the
// remainder takes the sign of a: -7 / 2 is -3 with remainder -1, since -3 * 2 - 1 = -7. New rows
// must keep to this; floored division would give -4 and 1.
struct ArithmeticCase {
    const char* a;
    const char* b;
    const char* sum;
    const char* difference;
    const char* product;
    const char* quotient;
    const char* remainder;
};

TEST(BigIntegerTest, ArithmeticMatchesKnownResults) {
    const ArithmeticCase cases[] = {
        {"7", "2", "9", "5", "14", "3", "1"},
        {"-7", "2", "-5", "-9", "-14", "-3", "-1"},
        {"7", "-2", "5", "9", "-14", "-3", "1"},
        {"-7", "-2", "-9", "-5", "14", "3", "-1"},
        {"3", "10", "13", "-7", "30", "0", "3"},
        {"99999999999999999999", "1", "100000000000000000000", "99999999999999999998", "99999999999999999999",
         "99999999999999999999", "0"},
        {"4294967295", "4294967295", "8589934590", "0", "18446744065119617025", "1", "0"},
        {"-2147483648", "-2147483648", "-4294967296", "0", "4611686018427387904", "1", "0"},
        {"10000000000000000000000000000000000000000", "7", "10000000000000000000000000000000000000007",
         "9999999999999999999999999999999999999993", "70000000000000000000000000000000000000000",
         "1428571428571428571428571428571428571428", "4"},
        {"9999999999999999999999999999999999999999", "123456789012345678901234567",
         "10000000000000123456789012345678901234566", "9999999999999876543210987654321098765432",
         "1234567890123456789012345669999999999999876543210987654321098765433", "81000000729000",
         "819000000154000000656999"},
        {"-9999999999999999999999999999999999999999", "123456789012345678901234567",
         "-9999999999999876543210987654321098765432", "-10000000000000123456789012345678901234566",
         "-1234567890123456789012345669999999999999876543210987654321098765433", "-81000000729000",
         "-819000000154000000656999"},
    };
    for (const ArithmeticCase& c : cases) {
        const BigInteger a(c.a), b(c.b);
        EXPECT_EQ((a + b).ToString(), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ((a - b).ToString(), c.difference) << c.a << " - " << c.b;
        EXPECT_EQ((a * b).ToString(), c.product) << c.a << " * " << c.b;
        EXPECT_EQ((a / b).ToString(), c.quotient) << c.a << " / " << c.b;
        EXPECT_EQ((a % b).ToString(), c.remainder) << c.a << " % " << c.b;
    }
}

TEST(BigIntegerTest, LongDivisionHoldsOnRandomOperands) {
    std::mt19937 gen(42);
    for (int i = 0; i < 300; ++i) {
        // Digits never yields zero, so b is a valid divisor. The compiler picks the order of the
        // two gen() arguments, so operands may differ between compilers; the checks below hold for
        // any pair.
        const std::string ta = Digits(1 + gen() % 120, gen()), tb = Digits(1 + gen() % 60, gen());
        const BigInteger a = (gen() % 2) ? BigInteger(ta) : -BigInteger(ta);
        const BigInteger b = (gen() % 2) ? BigInteger(tb) : -BigInteger(tb);
        BigInteger q, r;
        BigInteger::Divide(a, b, q, r);
        EXPECT_EQ(q * b + r, a) << ta << " / " << tb;
        EXPECT_LT(BigInteger::Abs(r), BigInteger::Abs(b));
        // The two checks above would also accept -7 / 2 as -4 with remainder 1. The sign rule
        // leaves one valid answer, -3 with remainder -1.
        EXPECT_TRUE(r.IsZero() || r.IsNegative() == a.IsNegative());
    }
}

TEST(BigIntegerTest, LongDivisionCorrectsAnOverestimatedQuotientDigit) {
    // Operands whose trial quotient digit is one too large, so the divisor must be added back.
    const BigInteger a("800000000000000000000003", 16), b("200000000000000000000001", 16);
    // The leading digits suggest 8 / 2 = 4, but 4 * b ends in 4 and exceeds a by one, so the
    // quotient is 3. The remainder a - 3 * b is 2^93.
    EXPECT_EQ((a / b).ToString(), "3");
    EXPECT_EQ((a % b).ToString(), "9903520314283042199192993792");
}

TEST(BigIntegerTest, DivisionByZeroThrows) {
    EXPECT_THROW(BigInteger(5) / BigInteger(0), DivideByZeroException);
    EXPECT_THROW(BigInteger(5) % BigInteger("0"), DivideByZeroException);
}

TEST(BigIntegerTest, PowerAndIncrements) {
    EXPECT_EQ(BigInteger::Pow(BigInteger(2), 128).ToString(), "340282366920938463463374607431768211456");
    EXPECT_EQ(BigInteger::Pow(BigInteger(-3), 3).ToString(), "-27");
    EXPECT_EQ(BigInteger::Pow(BigInteger(3), 200).ToString(),
              "265613988875874769338781322035779626829233452653394495974574961739092490901302182994384699044001");
    EXPECT_EQ(BigInteger::Pow(BigInteger(12345), 0).ToString(), "1");
    try {
        BigInteger::Pow(BigInteger(2), -1);
        FAIL();
    } catch (const runtime::ArgumentOutOfRangeException& e) {
        EXPECT_STREQ(e.what(), "Currently negative exponents are not supported");
    }
    // Starting at -1 makes the steps cross zero, where the sign changes. Postfix returns the value
    // before the step and prefix the one after, so both print -1.
    BigInteger v("-1");
    EXPECT_EQ((v++).ToString(), "-1");
    EXPECT_EQ(v.ToString(), "0");
    EXPECT_EQ((--v).ToString(), "-1");
    EXPECT_EQ(BigInteger::Increment(BigInteger("4294967295")).ToString(), "4294967296");
    EXPECT_EQ(BigInteger::Decrement(BigInteger("4294967296")).ToString(), "4294967295");
}

TEST(BigIntegerTest, Ordering) {
    // The list must stay strictly ascending without duplicates, because the expected result is
    // derived from the two indexes alone.
    const char* ascending[] = {
        "-100000000000000000000", "-4294967296", "-2147483648", "-1", "0", "1", "2147483648", "4294967296",
        "100000000000000000000"};
    const size_t n = std::size(ascending);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            const int expected = i < j ? -1 : (i > j ? 1 : 0);
            EXPECT_EQ(BigInteger::Compare(BigInteger(ascending[i]), BigInteger(ascending[j])), expected)
                << ascending[i] << " vs " << ascending[j];
        }
    }
    EXPECT_TRUE(BigInteger(1) < BigInteger(2));
    EXPECT_TRUE(BigInteger(2) >= BigInteger(2));
}

TEST(BigIntegerTest, BitsAndShiftsUseTwosComplement) {
    EXPECT_EQ((BigInteger(1) << 100).ToString(), "1267650600228229401496703205376");
    EXPECT_EQ((BigInteger("1267650600228229401496703205376") >> 99).ToString(), "2");
    EXPECT_EQ((BigInteger(-8) >> 1).ToString(), "-4");
    // A right shift rounds toward minus infinity, so -1 stays -1 at any distance, whereas dividing
    // it by 2^40 would give 0.
    EXPECT_EQ((BigInteger(-1) >> 40).ToString(), "-1");
    EXPECT_EQ((BigInteger(-3) << 33).ToString(), "-25769803776");
    // A negative operand acts as if its sign bit went on without end: -1 is all ones, so AND with
    // 255 keeps 255, and XOR with 2^32 gives -2^32 - 1.
    EXPECT_EQ((BigInteger(-1) & BigInteger(255)).ToString(), "255");
    EXPECT_EQ((BigInteger(12) | BigInteger(3)).ToString(), "15");
    EXPECT_EQ((BigInteger(-1) ^ BigInteger("4294967296")).ToString(), "-4294967297");
    EXPECT_EQ((~BigInteger(0)).ToString(), "-1");
    EXPECT_EQ(BigInteger("4294967296").ToHexString(), "100000000");
    EXPECT_EQ(BigInteger(-1).ToHexString(), "FFFFFFFF");
    EXPECT_EQ(BigInteger(255).ToString(16), "ff");
    EXPECT_EQ(BigInteger(5).ToString(2), "101");
    EXPECT_EQ(BigInteger(-255).ToString(16), "ff");
    EXPECT_THROW(BigInteger(5).ToString(1), runtime::ArgumentOutOfRangeException);
}

TEST(BigIntegerTest, NarrowingConversionsCheckTheRange) {
    EXPECT_EQ(BigInteger::ToInt32(BigInteger("-2147483648")), INT32_MIN);
    // One above INT32_MAX must throw instead of wrapping to a negative number, just as -1 must not
    // become 65535 in ToUInt16.
    EXPECT_THROW(BigInteger::ToInt32(BigInteger("2147483648")), runtime::OverflowException);
    EXPECT_EQ(BigInteger::ToUInt64(BigInteger("18446744073709551615")), UINT64_MAX);
    EXPECT_THROW(BigInteger::ToUInt64(BigInteger("18446744073709551616")), runtime::OverflowException);
    EXPECT_THROW(BigInteger::ToUInt16(BigInteger(-1)), runtime::OverflowException);
    EXPECT_EQ(BigInteger::ToInt16(BigInteger(-32768)), -32768);
    EXPECT_EQ(BigInteger::ToInt64(BigInteger(int64_t{INT64_MAX})), INT64_MAX);
}

}  // namespace
