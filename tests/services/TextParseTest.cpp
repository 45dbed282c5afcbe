/*
 * Checks the conversions from text to numbers, booleans and boxed values, and the test for illegal
 * characters. The number conversions throw nothing for bad text: they give 0, so a caller cannot
 * tell a failed parse from a real zero. Tables of cases feed the integer and floating-point
 * checks, while single tests cover the range of each type and the special values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/text/StringExtend.h"
#include "services/text/TextUtil.h"

namespace {

struct IntCase {
    const char* text;
    int32_t expected;
};

class TextToInt : public testing::TestWithParam<IntCase> {};

TEST_P(TextToInt, ParsesOrGivesZero) {
    EXPECT_EQ(StringExtend::ToInt(GetParam().text), GetParam().expected);
}

// Outer white space, a sign and leading zeros are accepted. A group comma, a decimal point, an
// inner space or a trailing letter spoils the whole text, so "12a" gives 0 and not 12. 2147483648
// is one above the largest value and gives 0 rather than wrapping or stopping at the limit.
INSTANTIATE_TEST_SUITE_P(Cases, TextToInt,
                         testing::Values(IntCase{"42", 42}, IntCase{"-42", -42}, IntCase{"+7", 7},
                                         IntCase{"  12\t", 12}, IntCase{"007", 7}, IntCase{"12a", 0}, IntCase{"", 0},
                                         IntCase{"-", 0}, IntCase{"1.5", 0}, IntCase{"1 2", 0}, IntCase{"1,000", 0},
                                         IntCase{"2147483647", 2147483647},
                                         IntCase{"-2147483648", std::numeric_limits<int32_t>::min()},
                                         IntCase{"2147483648", 0}, IntCase{"99999999999999999999999", 0},
                                         IntCase{"0x10", 0}));

TEST(TextToNumber, EachTypeChecksItsOwnRange) {
    EXPECT_EQ(StringExtend::ToByte("255"), 255);
    EXPECT_EQ(StringExtend::ToByte("256"), 0);
    // Wrapping would give 255 here. The 256 above cannot show the difference, because it wraps to
    // 0 as well.
    EXPECT_EQ(StringExtend::ToByte("-1"), 0);
    EXPECT_EQ(StringExtend::ToSByte("-128"), -128);
    EXPECT_EQ(StringExtend::ToSByte("128"), 0);
    EXPECT_EQ(StringExtend::ToShort("-32768"), -32768);
    EXPECT_EQ(StringExtend::ToUShort("65535"), 65535);
    EXPECT_EQ(StringExtend::ToUShort("65536"), 0);
    EXPECT_EQ(StringExtend::ToUInt("4294967295"), 4294967295u);
    EXPECT_EQ(StringExtend::ToUInt("-1"), 0u);
    EXPECT_EQ(StringExtend::ToUInt("-0"), 0u);
    EXPECT_EQ(StringExtend::ToLong("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(StringExtend::ToLong("9223372036854775808"), 0);
    EXPECT_EQ(StringExtend::ToULong("18446744073709551615"), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(StringExtend::ToULong("18446744073709551616"), 0u);
}

struct FloatCase {
    const char* text;
    double expected;
};

class TextToFloat : public testing::TestWithParam<FloatCase> {};

TEST_P(TextToFloat, ParsesOrGivesZero) {
    // Compared without a tolerance: the expected double is narrowed to float, and both results
    // must match exactly.
    EXPECT_EQ(StringExtend::ToFloat(GetParam().text), static_cast<float>(GetParam().expected));
    EXPECT_EQ(StringExtend::ToDouble(GetParam().text), GetParam().expected);
}

// Unlike the integer forms, these accept group commas after a digit, so "1,000.5" is 1000.5 while
// ",5" gives 0. An exponent without digits, a second point and hexadecimal text give 0 too.
INSTANTIATE_TEST_SUITE_P(Cases, TextToFloat,
                         testing::Values(FloatCase{"1.5", 1.5}, FloatCase{"-0.25", -0.25}, FloatCase{" 3 ", 3},
                                         FloatCase{".5", 0.5}, FloatCase{"2.", 2}, FloatCase{"1e3", 1000},
                                         FloatCase{"1.5E-2", 0.015}, FloatCase{"1,000.5", 1000.5}, FloatCase{"", 0},
                                         FloatCase{"abc", 0}, FloatCase{"1.2.3", 0}, FloatCase{"1e", 0},
                                         FloatCase{",5", 0}, FloatCase{".", 0}, FloatCase{"inf", 0},
                                         FloatCase{"0x1p3", 0}));

TEST(TextToFloat, RangeAndSymbols) {
    // 1e39 is above the largest float, about 3.4e38, so only the double form is asked for it.
    EXPECT_EQ(StringExtend::ToDouble("1e39"), 1e39);
    EXPECT_EQ(StringExtend::ToFloat("0.1"), 0.1f);
    // The full words are understood, although the short "inf" gives 0. NaN needs isnan because it
    // is not equal even to itself.
    EXPECT_TRUE(std::isinf(StringExtend::ToDouble("-Infinity")));
    EXPECT_TRUE(std::isnan(StringExtend::ToFloat("NaN")));
}

TEST(TextToBool, OnlyTwoSpellingsAreTrue) {
    EXPECT_TRUE(StringExtend::ToBool("true"));
    EXPECT_TRUE(StringExtend::ToBool("TRUE"));
    for (const char* text : {"True", "1", "", " true", "yes", "tRUE"})
        EXPECT_FALSE(StringExtend::ToBool(text)) << text;
}

TEST(TextToValueByType, BoxesTheNamedType) {
    // any_cast throws unless the boxed type is exactly the one named, so each cast checks the type
    // as well as the value.
    EXPECT_EQ(std::any_cast<int32_t>(StringExtend::ToValueByType("5", "int")), 5);
    EXPECT_EQ(std::any_cast<std::string>(StringExtend::ToValueByType("5", "string")), "5");
    EXPECT_EQ(std::any_cast<uint8_t>(StringExtend::ToValueByType("5", "byte")), 5);
    // Bad text for a known type still gives a boxed 0. Only an unknown type name, and names are
    // case-sensitive, gives an empty result.
    EXPECT_EQ(std::any_cast<int64_t>(StringExtend::ToValueByType("x", "long")), 0);
    EXPECT_EQ(std::any_cast<float>(StringExtend::ToValueByType("2.5", "float")), 2.5f);
    EXPECT_TRUE(std::any_cast<bool>(StringExtend::ToValueByType("TRUE", "bool")));
    EXPECT_FALSE(StringExtend::ToValueByType("5", "decimal").has_value());
    EXPECT_FALSE(StringExtend::ToValueByType("5", "Int").has_value());
}

TEST(TextIsIllegalText, OnlyLettersAndDigitsAreLegal) {
    EXPECT_FALSE(TextUtil::IsIllegalText("abc123"));
    EXPECT_FALSE(TextUtil::IsIllegalText("ABCxyz09"));
    EXPECT_FALSE(TextUtil::IsIllegalText(""));
    // One bad character anywhere is enough, including a line feed at the very end or a letter
    // outside ASCII.
    for (const char* text : {"abc_1", "a b", "a{b", "é", "-1", "a\n"})
        EXPECT_TRUE(TextUtil::IsIllegalText(text)) << text;
}

}  // namespace
