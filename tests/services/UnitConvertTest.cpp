/*
 * Checks how large numbers are shortened to a few digits and a suffix, from numeric values and
 * from text. The numeric forms share a count of divisions by ten, which picks the suffix from one
 * table; they differ in rounding, grouping and the number of digits they leave. The text forms cut
 * characters instead of calculating, so their results can differ from the numeric ones for the
 * same amount. The cases sit mostly on either side of a limit, such as 1000 and 1001.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "services/units/UnitConvertUtil.h"
#include "services/units/UnitStringConvertUtil.h"

namespace {

struct NumberCase {
    double value;
    const char* expected;
};

TEST(UnitConvertTest, SuffixTableHas107EntriesWithShortCAndDRows) {
    const auto& s = UnitConvertUtil::UnitSuffixs;
    // An assertion that ends the test, because the lines below index up to 106. The count is 5
    // short entries, two rows of 26 and two of 25.
    ASSERT_EQ(s.size(), 107u);
    EXPECT_EQ(s[0], "");
    EXPECT_EQ(s[1], "K");
    EXPECT_EQ(s[2], "M");
    EXPECT_EQ(s[3], "B");
    EXPECT_EQ(s[4], "T");
    EXPECT_EQ(s[5], "aa");
    EXPECT_EQ(s[30], "az");
    EXPECT_EQ(s[31], "ba");
    EXPECT_EQ(s[56], "bz");
    EXPECT_EQ(s[57], "ca");
    EXPECT_EQ(s[81], "cy");
    EXPECT_EQ(s[82], "da");
    EXPECT_EQ(s[106], "dy");
    for (size_t i = 5; i < s.size(); ++i) {
        ASSERT_EQ(s[i].size(), 2u) << i;
        EXPECT_TRUE(s[i][0] >= 'a' && s[i][0] <= 'd' && s[i][1] >= 'a' && s[i][1] <= 'z') << i;
        // Strictly rising order also rules out duplicates. It starts after "aa", since the entries
        // before it are not in alphabetical order.
        if (i > 5) {
            EXPECT_LT(s[i - 1], s[i]) << i;
        }
    }
}

// Counts divisions by ten while the value is above 1. 1000 goes to 100, 10 and 1, which is 3; 1001
// needs a fourth. An exact power of ten therefore counts one less than its written digits, and
// values up to 1 count 0.
TEST(UnitConvertTest, DigitCountOnePerDivisionByTen) {
    const struct {
        double value;
        int32_t digits;
    } cases[] = {{-5, 0}, {0, 0},   {0.5, 0},  {1, 0},    {1.5, 1},     {10, 1},
                 {11, 2}, {999, 3}, {1000, 3}, {1001, 4}, {1000000, 6}, {1000001, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(UnitConvertUtil::GetDigitNumber(c.value), c.digits) << c.value;
}

TEST(UnitConvertTest, NonFiniteValuesEndWithoutASuffix) {
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity divided by ten stays infinite, so counting must not wait for it to shrink.
    EXPECT_EQ(UnitConvertUtil::GetDigitNumber(inf), 0);
    EXPECT_EQ(UnitConvertUtil::GetDigitNumber(std::nan("")), 0);
    // The whole-number form stops at the 32-bit limits, and NaN becomes 0.
    EXPECT_EQ(UnitConvertUtil::ConvertIntUnit(inf), "2147483647");
    EXPECT_EQ(UnitConvertUtil::ConvertIntUnit(-inf), "-2147483648");
    EXPECT_EQ(UnitConvertUtil::ConvertIntUnit(std::nan("")), "0");
    EXPECT_EQ(UnitConvertUtil::ConvertFloatUnit(inf), "2,148M");
}

TEST(UnitConvertTest, CountFormTruncatesWithoutGrouping) {
    // The suffix index is (count - 1) / 3 in whole numbers. 1000000 counts 6, giving index 1 and
    // "1000K"; 1000001 counts 7, giving index 2 and "1M". Negative values count 0 and are never
    // shortened.
    const NumberCase cases[] = {
        {0, "0"},           {1, "1"},       {999, "999"},         {999.9, "999"},     {1000, "1000"},
        {1001, "1K"},       {99999, "99K"}, {999999, "999K"},     {1000000, "1000K"}, {1000001, "1M"},
        {2147483647, "2B"}, {-5.7, "-5"},   {-123456, "-123456"}, {1e12 + 1, "1T"},   {1e15 + 1e3, "1aa"}};
    for (const NumberCase& c : cases) {
        EXPECT_EQ(UnitConvertUtil::ConvertIntUnit(c.value), c.expected) << c.value;
        EXPECT_EQ(UnitConvertUtil::ConvertIntUnitStr(c.value), c.expected) << c.value;
    }
}

TEST(UnitConvertTest, ScaledFormKeepsTheAskedDecimals) {
    EXPECT_EQ(UnitConvertUtil::ConvertFloatUnitStr(1500, 2), "1.50K");
    EXPECT_EQ(UnitConvertUtil::ConvertFloatUnitStr(1234567, 1), "1.2M");
    EXPECT_EQ(UnitConvertUtil::ConvertFloatUnitStr(1001, 0), "1K");
    // 2.5 rounds up to 3, where the count form would cut it to 2.
    EXPECT_EQ(UnitConvertUtil::ConvertFloatUnitStr(2500, 0), "3K");
    // Without a suffix the asked decimals are ignored and the value is rounded to a whole number.
    EXPECT_EQ(UnitConvertUtil::ConvertFloatUnitStr(999.5, 2), "1000");
    EXPECT_EQ(UnitConvertUtil::ConvertFloatUnitStr(12.5, 2), "13");
    EXPECT_EQ(UnitConvertUtil::ConvertFloatUnitStr(0, 3), "0");
}

TEST(UnitConvertTest, GroupedFormRoundsUpInSinglePrecision) {
    // This form stays one suffix below the count form and so keeps more digits: 12345678 becomes
    // 12345.678, rounded up to 12,346K. Single precision shows at 999999999, where 999999.999
    // becomes 1,000,000.
    const struct {
        int32_t value;
        const char* expected;
    } cases[] = {{0, "0"},
                 {1, "1"},
                 {999, "999"},
                 {1000, "1,000"},
                 {1234, "1,234"},
                 {100000, "100,000"},
                 {999999, "999,999"},
                 {1000000, "1,000,000"},
                 {1000001, "1,001K"},
                 {12345678, "12,346K"},
                 {999999999, "1,000,000K"},
                 {1234567890, "1,235M"},
                 {2147483647, "2,148M"},
                 {-1234, "-1,234"},
                 {-123, "-123"}};
    for (const auto& c : cases)
        EXPECT_EQ(UnitConvertUtil::ConvertUnit(c.value), c.expected) << c.value;
    EXPECT_EQ(UnitConvertUtil::ConvertUnit(int64_t{INT64_MAX}), "9,224aa");
    EXPECT_EQ(UnitConvertUtil::ConvertUnit(int64_t{1000000000000}), "1,000,000M");
    // 1000.000000001 is exactly 1000 in single precision, so nothing is left to round up, unlike
    // 1000001 above.
    EXPECT_EQ(UnitConvertUtil::ConvertUnit(int64_t{1000000000001}), "1,000B");
    EXPECT_EQ(UnitConvertUtil::ConvertUnit(int64_t{1234}), "1,234");
}

TEST(UnitConvertTest, MoneyFormTwoDecimalsBelowAThousand) {
    // The form is chosen before rounding, so 999.999 gives "1000.00" without a comma. From 1000 on
    // the fraction is cut first, so 1234.99 gives 1,234, and 3e9 is held at the 32-bit maximum.
    const NumberCase cases[] = {{0, "0.00"},         {0.5, "0.50"},          {12.344, "12.34"},   {12.345, "12.35"},
                                {999.994, "999.99"}, {999.999, "1000.00"},   {1000, "1,000"},     {1234.99, "1,234"},
                                {999999, "999,999"}, {1000000, "1,000,000"}, {1000001, "1,001K"}, {3e9, "2,148M"},
                                {-2.5, "-2.50"}};
    for (const NumberCase& c : cases)
        EXPECT_EQ(UnitConvertUtil::ConvertFloatUnit(c.value), c.expected) << c.value;
}

TEST(UnitConvertTest, TextFormsCutWholeGroups) {
    // Text after the point is dropped, then whole groups of three characters are cut without
    // rounding. Six characters stay whole; seven lose one group, so "1234567" gives 1,234K.
    // Nothing is parsed as a number, as the letters show.
    const struct {
        const char* text;
        const char* intUnit;
        const char* floatUnit;
        const char* unit;
    } cases[] = {{"", "", ".00", ""},
                 {".75", "", ".00", ""},
                 {"12.5", "12", "12.00", "12"},
                 {"999", "999", "999.00", "999"},
                 {"1234", "1,234", "1,234", "1,234"},
                 {"123456", "123,456", "123,456", "123,456"},
                 {"1000000", "1,000K", "1,000K", "1,000K"},
                 {"1234567", "1,234K", "1,234K", "1,234K"},
                 {"1234567.89", "1,234K", "1,234K", "1,234K"},
                 {"9999999999", "9,999M", "9,999M", "9,999M"},
                 {"abcdefg", "a,bcdK", "a,bcdK", "a,bcdK"}};
    for (const auto& c : cases) {
        EXPECT_EQ(UnitStringConvertUtil::ConvertIntUnit(c.text), c.intUnit) << c.text;
        EXPECT_EQ(UnitStringConvertUtil::ConvertFloatUnit(c.text), c.floatUnit) << c.text;
        EXPECT_EQ(UnitStringConvertUtil::ConvertUnit(c.text), c.unit) << c.text;
    }
    // Far beyond the table the suffix stays at its last entry.
    const std::string huge(400, '9');
    const std::string shortened = UnitStringConvertUtil::ConvertUnit(huge);
    EXPECT_EQ(shortened.substr(shortened.size() - 2), "dy");
    // 106 groups leave 400 - 318 = 82 digits, with 27 commas and 2 suffix letters: 111 characters.
    EXPECT_EQ(shortened.size(), 400 - 3 * 106 + (400 - 3 * 106 - 1) / 3 + 2);
}

}  // namespace
