/*
 * Pins down decimal arithmetic on numbers kept as text. The static functions take strings and an
 * optional scale, while the operators work on the stored text and use one scale shared by the
 * whole program, so tests that change it depend on TearDown to restore it. Results are compared as
 * exact text, which makes trimmed zeros, signs and padding part of the contract. Division cuts at
 * the scale, rounding pads to it, and invalid text mostly gives zero instead of an exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Exceptions.h"
#include "services/bignum/BigDecimal.h"
#include "services/bignum/BigInteger.h"
#include "services/bignum/DivideByZeroException.h"

namespace {

class BigDecimalTest : public ::testing::Test {
protected:
    // The scale is static, and the tests set it to 2, 3 or a negative number; the expectations
    // elsewhere count on 100.
    void TearDown() override { BigDecimal::setscale(100); }
};

struct BinaryCase {
    const char* left;
    const char* right;
    const char* expected;
};

TEST_F(BigDecimalTest, AdditionAndSubtractionAreExact) {
    // Sums come back trimmed: "1.50" plus "2.5" is "4", not "4.00". Empty text counts as zero, a
    // missing integer part and a leading plus are accepted, and a zero result carries no sign.
    const BinaryCase sums[] = {{"1.50", "2.5", "4"},
                               {"0.1", "0.2", "0.3"},
                               {"-1.25", "1.25", "0"},
                               {"-0.001", "0.0001", "-0.0009"},
                               {"", "5", "5"},
                               {"007.50", "-.5", "7"},
                               {"+3", "-5.75", "-2.75"},
                               {"-0", "0", "0"},
                               {"99999999999999999999.9", "0.1", "100000000000000000000"}};
    for (const BinaryCase& c : sums)
        EXPECT_EQ(BigDecimal::Add(c.left, c.right), c.expected) << c.left << "+" << c.right;
    const BinaryCase differences[] = {{"1", "3", "-2"}, {"3", "1", "2"}, {"0.3", "0.1", "0.2"}, {"-1", "-1", "0"}};
    for (const BinaryCase& c : differences) {
        EXPECT_EQ(BigDecimal::Subtract(c.left, c.right), c.expected) << c.left << "-" << c.right;
    }
    EXPECT_EQ((BigDecimal("1.50") + BigDecimal("2.5")).value, "4");
    EXPECT_EQ((BigDecimal(1) - BigDecimal(3)).value, "-2");
}

TEST_F(BigDecimalTest, InvalidTextGivesZeroWithTheScale) {
    // Exponents, letters, thousands separators, leading spaces, a bare sign and a second dot all
    // make a text invalid. The zero returned has as many decimals as the scale, so scale 2 gives
    // "0.00" and scale 0 gives "0".
    EXPECT_EQ(BigDecimal::Add("1e5", "1", 2), "0.00");
    EXPECT_EQ(BigDecimal::Add("1", "abc", 0), "0");
    EXPECT_EQ(BigDecimal::Subtract("1,000", "1", 3), "0.000");
    EXPECT_EQ(BigDecimal::Multiply(" 1", "2", 1), "0.0");
    EXPECT_EQ(BigDecimal::Add("+", "1"), BigDecimal::_zero(100));
    BigDecimal::setscale(2);
    EXPECT_EQ((BigDecimal("x") + BigDecimal(1)).value, "0.00");
    // INT_MIN stands for "no scale given", so the shared scale of 2 set above applies.
    EXPECT_EQ(BigDecimal::Add("1.2.3", "1", INT_MIN), "0.00");
}

TEST_F(BigDecimalTest, Multiplication) {
    // All decimals are kept: nine on each side give eighteen in the last row, far more digits than
    // a double holds. Trailing zeros go, so 2.50 times 4 is "10".
    const BinaryCase cases[] = {
        {"-2", "3", "-6"},
        {"0.1", "0.2", "0.02"},
        {"-1.5", "-1.5", "2.25"},
        {"-0.00", "5", "0"},
        {"2.50", "4", "10"},
        {"123456789.123456789", "987654321.987654321", "121932631356500531.347203169112635269"}};
    for (const BinaryCase& c : cases) {
        EXPECT_EQ(BigDecimal::Multiply(c.left, c.right), c.expected) << c.left << "*" << c.right;
    }
}

TEST_F(BigDecimalTest, DivisionTruncatesAtTheScale) {
    EXPECT_EQ(BigDecimal::Divide("2", "3"), "0." + std::string(100, '6'));
    // Cut, not rounded: 0.66666 at scale 4 is "0.6666" and not "0.6667".
    EXPECT_EQ(BigDecimal::Divide("2", "3", 4), "0.6666");
    EXPECT_EQ(BigDecimal::Divide("-1", "8", 10), "-0.125");
    EXPECT_EQ(BigDecimal::Divide("1", "-3", 2), "-0.33");
    // -0.333 cut to no decimals leaves zero, and the minus sign goes with it.
    EXPECT_EQ(BigDecimal::Divide("-1", "3", 0), "0");
    EXPECT_EQ(BigDecimal::Divide("1", "3000", 2), "0");
    EXPECT_EQ(BigDecimal::Divide("7.5", "0.25", 3), "30");
    // A negative scale works as 0, so 0.142 becomes "0".
    EXPECT_EQ(BigDecimal::Divide("1", "7", -5), "0");
    // Empty and invalid dividends both give a plain "0", without the padding that addition gives
    // invalid text.
    EXPECT_EQ(BigDecimal::Divide("", "7"), "0");
    EXPECT_EQ(BigDecimal::Divide("abc", "7"), "0");
    BigDecimal::setscale(3);
    EXPECT_EQ((BigDecimal(10) / BigDecimal(3)).value, "3.333");
}

TEST_F(BigDecimalTest, DivisionByZeroHasTwoMessages) {
    try {
        BigDecimal::Divide("1", "0.0");
        // Reached only when the division did not throw.
        FAIL();
    } catch (const DivideByZeroException& e) {
        EXPECT_STREQ(e.what(), "Division By ZERO");
    }
    try {
        // An empty divisor is caught separately from one that is numerically zero, hence the other
        // message.
        BigDecimal::Divide("1", "");
        FAIL();
    } catch (const DivideByZeroException& e) {
        EXPECT_STREQ(e.what(), "Divide By ZERO");
    }
    // An empty divisor throws here too, while the text "0" does not: the first row of the next
    // test expects "0" for it.
    EXPECT_THROW(BigDecimal::Modulus("7", ""), DivideByZeroException);
}

TEST_F(BigDecimalTest, ModulusUsesIntegerPartsAndTheDividendSign) {
    // Both sides are cut to their integer parts first: -7.9 and 3.5 become -7 and 3, and the
    // remainder -1 has the dividend's sign. A divisor of 0.5 becomes 0 and gives "0". The sign is
    // kept even on a zero remainder, so -6 and 3 give "-0".
    const BinaryCase cases[] = {{"7", "0", "0"},
                                {"-7.9", "3.5", "-1"},
                                {"7", "-3", "1"},
                                {"-6", "3", "-0"},
                                {"-0", "3", "0"},
                                {"10", "0.5", "0"},
                                {"1", "1234567890123456789", "0"},
                                {"123456789012345678901234", "1000", "234"},
                                {"", "3", "0"},
                                {"x", "3", "0"}};
    for (const BinaryCase& c : cases)
        EXPECT_EQ(BigDecimal::Modulus(c.left, c.right), c.expected) << c.left << "%" << c.right;
}

TEST_F(BigDecimalTest, PowerBySquaring) {
    // The exponent is cut to an integer, so 3.9 acts as 3 and -0.5 as 0. An empty exponent also
    // counts as 0 and gives 1, while a negative whole exponent gives "0" instead of a fraction.
    const BinaryCase cases[] = {{"2", "10", "1024"}, {"-2", "3", "-8"},     {"-2", "4", "16"},
                                {"2", "-1", "0"},    {"5", "0", "1"},       {"5", "-0.5", "1"},
                                {"2", "3.9", "8"},   {"0.5", "3", "0.125"}, {"", "3", "0"},
                                {"3", "", "1"},      {"x", "2", "0"},       {"2", "1234567890123456789", "0"},
                                {"1.1", "2", "1.21"}};
    for (const BinaryCase& c : cases)
        EXPECT_EQ(BigDecimal::Pow(c.left, c.right), c.expected) << c.left << "^" << c.right;
    // One more than the largest unsigned 64-bit value. The operator means power here but keeps its
    // low C++ precedence, below + and ==, so mixed expressions need parentheses.
    EXPECT_EQ((BigDecimal(2) ^ BigDecimal(64)).value, "18446744073709551616");
}

TEST_F(BigDecimalTest, Comparison) {
    struct Case {
        const char* left;
        const char* right;
        int scale;
        // Texts compare as numbers, so 2 is below 10. A scale cuts both sides first: at 3 decimals
        // 0.1235 and 0.1234 are both 0.123 and equal, where rounding would have given 0.124 and
        // 0.123. Invalid text also yields 0, so 0 alone does not prove that two values are equal.
        int expected;
    } cases[] = {{"1.0", "1", INT_MIN, 0},    {"abc", "1", INT_MIN, 0}, {"2", "10", INT_MIN, -1},
                 {"-2", "-10", INT_MIN, 1},   {"-1", "1", INT_MIN, -1}, {"0.1235", "0.1234", 3, 0},
                 {"0.1235", "0.1234", 4, 1},  {"", "0", INT_MIN, 0},    {"-0.5", "-0.25", INT_MIN, -1},
                 {"007", "7.000", INT_MIN, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(BigDecimal::CompareTo(c.left, c.right, c.scale), c.expected) << c.left << " vs " << c.right;
    }
    EXPECT_TRUE(BigDecimal("1.0") == BigDecimal("1"));
    // The operator compares values, but Equals compares the texts, and "1.0" differs from "1".
    EXPECT_FALSE(BigDecimal("1.0").Equals(BigDecimal("1")));
    EXPECT_TRUE(BigDecimal("2") < BigDecimal("10"));
    EXPECT_TRUE(BigDecimal::Equals(nullptr, nullptr));
    const BigDecimal one("1");
    EXPECT_FALSE(BigDecimal::Equals(&one, nullptr));
    // Different values can share a hash code, so a match must not be taken for equality.
    EXPECT_EQ(BigDecimal("5").GetHashCode(), BigDecimal("6").GetHashCode());
}

TEST_F(BigDecimalTest, RoundingIsHalfAwayFromZeroAndPadded) {
    const struct {
        const char* text;
        int scale;
        // A half moves away from zero on both sides, so -1.235 gives "-1.24". Unlike division, the
        // result is padded to the scale, a negative value rounded to zero loses its sign, and a
        // negative scale acts as 0, which turns 0.5 into "1".
        const char* expected;
    } cases[] = {{"1.235", 2, "1.24"}, {"-1.235", 2, "-1.24"}, {"9.995", 2, "10.00"}, {"1.5", 3, "1.500"},
                 {"2", 2, "2.00"},     {"1.234", 2, "1.23"},   {"-0.001", 2, "0.00"}, {"", 1, "0.0"},
                 {"bad", 2, "0.00"},   {"2.5", 0, "3"},        {"0.5", -1, "1"}};
    for (const auto& c : cases)
        EXPECT_EQ(BigDecimal::round(c.text, c.scale), c.expected) << c.text;
    BigDecimal v("3.14159");
    // The member form changes the object itself. With scale 0 it leaves the value as it was,
    // whereas the static form at scale 0 turns 2.5 into "3".
    v.round(3);
    EXPECT_EQ(v.value, "3.142");
    v.round(0);
    EXPECT_EQ(v.value, "3.142");
}

TEST_F(BigDecimalTest, PartsOfTheText) {
    const struct {
        const char* text;
        const char* intPart;
        const char* decPart;
    } cases[] = {{"12.34", "12", "34"}, {"12", "12", "0"},     {".5", "0", "5"},
                 {"-.5", "-0", "5"},    {"-3.25", "-3", "25"}, {"7.", "7", "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BigDecimal(c.text).getIntPart(), c.intPart) << c.text;
        EXPECT_EQ(BigDecimal(c.text).getDecPart(), c.decPart) << c.text;
        EXPECT_EQ(BigDecimal::getLeftOfDot(c.text), c.intPart);
    }
    EXPECT_EQ(BigDecimal::getDecPart(BigDecimal("1.75")).value, "75");
    EXPECT_EQ(BigDecimal::trimTrailingZeros("1.500"), "1.5");
    // The dot goes once no decimals are left. "100" has no dot, so its zeros are digits of the
    // number and stay.
    EXPECT_EQ(BigDecimal::trimTrailingZeros("2.000"), "2");
    EXPECT_EQ(BigDecimal::trimTrailingZeros("100"), "100");
    EXPECT_EQ(BigDecimal::_zero(0), "0");
    EXPECT_EQ(BigDecimal::_zero(3), "0.000");
}

TEST_F(BigDecimalTest, ConstructionAndConversions) {
    // A character stands for its digit, not for its character code.
    EXPECT_EQ(BigDecimal('7').value, "7");
    EXPECT_EQ(BigDecimal(int64_t{-9000000000}).value, "-9000000000");
    EXPECT_EQ(BigDecimal(uint64_t{UINT64_MAX}).value, "18446744073709551615");
    EXPECT_EQ(BigDecimal(0.1).value, "0.1");
    EXPECT_EQ(BigDecimal(1.5f).value, "1.5");
    EXPECT_EQ(BigDecimal(0.1 + 0.2).value, "0.3");  // the general text of the double, 15 digits
    EXPECT_EQ(BigDecimal(0.1f + 0.2f).value, "0.3");
    // Large doubles keep the exponent of the general format, so the stored text is not always
    // plain digits.
    EXPECT_EQ(BigDecimal(1e20).value, "1E+20");
    EXPECT_EQ(BigDecimal(BigInteger("-123456789012345678901")).value, "-123456789012345678901");
    EXPECT_EQ(static_cast<std::string>(BigDecimal("4.5")), "4.5");
    EXPECT_EQ(BigDecimal("-42").toInt(), -42);
    EXPECT_EQ(BigDecimal("42").toULong(), 42u);
    EXPECT_DOUBLE_EQ(BigDecimal("2.5").toDouble(), 2.5);
    EXPECT_FLOAT_EQ(BigDecimal("0.25").toFloat(), 0.25f);
    // Conversion is strict: a fraction is a format error and is not cut off, and a whole number
    // outside the target's range, such as 3000000000 for a 32-bit int or -1 for an unsigned one,
    // is an overflow.
    EXPECT_THROW(BigDecimal("1.5").toInt(), runtime::FormatException);
    EXPECT_THROW(BigDecimal("3000000000").toInt(), runtime::OverflowException);
    EXPECT_THROW(BigDecimal("-1").toUInt(), runtime::OverflowException);
    BigDecimal::setscale(-4);
    // A negative scale is stored as 0, in line with how Divide and round treat one passed
    // directly.
    EXPECT_EQ(BigDecimal::getscale(), 0);
}

}  // namespace
