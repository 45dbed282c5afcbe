/*
 * Checks composite formatting by comparing the produced text with literal expectations. Most
 * checks are rows of a table: each suite below feeds its Case values to one parameterised test,
 * which formats a single argument through FormatList. The plain tests after the tables cover what
 * one row cannot show: several arguments, malformed formats, argument lists that outlive their
 * source, and types that bring their own ToString.
 */
#include "platform/runtime/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Exceptions.h"

namespace {

// The C++ type of the middle value is part of the case, because it decides how the argument is
// formatted: -1 under X gives eight digits, while int64_t{-1} gives sixteen.
struct Case {
    const char* format;
    runtime::FormatArg arg;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in its
// output; without it a Case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.format << "\" -> \"" << c.expected << '"';
}

class FormatCases : public testing::TestWithParam<Case> {};

TEST_P(FormatCases, FormatsAsTheOriginal) {
    const Case& c = GetParam();
    const runtime::FormatArg args[] = {c.arg};
    EXPECT_EQ(runtime::FormatList(c.format, args), c.expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Doubles are cut to 15 digits before printing, which is why 0.1 + 0.2 reads 0.3 and negative zero
// loses its sign. Floats get 7, so 16777216 becomes 1.677722E+07. The smallest int64_t is written
// as a subtraction because 9223372036854775808 does not fit the type before the minus is applied.
INSTANTIATE_TEST_SUITE_P(
    Default, FormatCases,
    testing::Values(Case{"{0}", 5, "5"}, Case{"{0}", -5, "-5"}, Case{"{0}", true, "True"}, Case{"{0}", false, "False"},
                    Case{"<{0}>", "text", "<text>"}, Case{"{0}", 'x', "x"}, Case{"[{0}]", nullptr, "[]"},
                    Case{"{0}", int64_t{-9223372036854775807 - 1}, "-9223372036854775808"},
                    Case{"{0}", uint64_t{18446744073709551615u}, "18446744073709551615"},
                    // Doubles: 15 significant digits, exponent from 1E+15 and below 0.0001.
                    Case{"{0}", 0.1, "0.1"}, Case{"{0}", 0.1 + 0.2, "0.3"}, Case{"{0}", 1.0, "1"},
                    Case{"{0}", -60.0, "-60"}, Case{"{0}", 1e14, "100000000000000"}, Case{"{0}", 1e15, "1E+15"},
                    Case{"{0}", 0.0001, "0.0001"}, Case{"{0}", 0.00001, "1E-05"},
                    Case{"{0}", 123456789012345680.0, "1.23456789012346E+17"},
                    Case{"{0}", std::numeric_limits<double>::max(), "1.79769313486232E+308"}, Case{"{0}", -0.0, "0"},
                    Case{"{0}", std::nan(""), "NaN"}, Case{"{0}", kInf, "Infinity"}, Case{"{0}", -kInf, "-Infinity"},
                    // Floats: 7 significant digits, exponent from 1E+07.
                    Case{"{0}", 0.1f, "0.1"}, Case{"{0}", 1.0f, "1"}, Case{"{0}", 1234567.0f, "1234567"},
                    Case{"{0}", 100000000.0f, "1E+08"}, Case{"{0}", 16777216.0f, "1.677722E+07"},
                    Case{"{0}", 1e15f, "1E+15"}, Case{"{0}", 1.5e-7f, "1.5E-07"},
                    Case{"{0}", std::numeric_limits<float>::max(), "3.402823E+38"}));

// Ties round away from zero on the decimal digits, not on the binary value: the double 2.675 lies
// slightly below its text, yet gives 2.68. A result that rounds to zero drops its minus, and with
// two sections -0.4 therefore takes the first one and gives 0 instead of (0). Each trailing comma
// divides by 1000, so 1234567890 under "0,," becomes 1234.56789 and prints 1235. A # prints
// nothing for an absent digit, so 0.3 under "#" is empty text.
INSTANTIATE_TEST_SUITE_P(
    Custom, FormatCases,
    testing::Values(Case{"{0:00}", 5, "05"}, Case{"{0:00}", -5, "-05"}, Case{"{0:00}", 123, "123"},
                    Case{"{0:00}", 0, "00"}, Case{"{0:00}", 7.5, "08"}, Case{"{0:00}", 6.5, "07"},
                    Case{"{0:00}", -6.5, "-07"}, Case{"{0:00}", -0.4, "00"}, Case{"{0:0.00}", 12.344, "12.34"},
                    Case{"{0:0.00}", 0.5, "0.50"}, Case{"{0:0.00}", 2.675, "2.68"}, Case{"{0:0.00}", 1.005, "1.01"},
                    Case{"{0:0.00}", -1.005, "-1.01"}, Case{"{0:0.00}", 0.125, "0.13"},
                    Case{"{0:0.00}", 9.995, "10.00"}, Case{"{0:0.00}", -0.001, "0.00"}, Case{"{0:0.00}", -0.0, "0.00"},
                    Case{"{0:0.00}", 12.345f, "12.35"}, Case{"{0:0.00}", 1234.5, "1234.50"},
                    Case{"{0:0.00}", 7, "7.00"}, Case{"{0:0.##}", 1.5, "1.5"}, Case{"{0:0.##}", 2.0, "2"},
                    Case{"{0:#.##}", 0.0, ""}, Case{"{0:#}", 0.3, ""},
                    Case{"{0:#,##0.00}", 1234567.891, "1,234,567.89"}, Case{"{0:#,#}", 1234567, "1,234,567"},
                    Case{"{0:#,##0}", -999, "-999"}, Case{"{0:0,,}", 1234567890, "1235"}, Case{"{0:0%}", 0.256, "26%"},
                    Case{"{0:0.0;(0.0);zero}", -1.25, "(1.3)"}, Case{"{0:0.0;(0.0);zero}", 1.25, "1.3"},
                    Case{"{0:0.0;(0.0);zero}", 0, "zero"}, Case{"{0:0;(0)}", -0.4, "0"},
                    Case{"{0:0.00E+00}", 12345, "1.23E+04"}, Case{"{0:0.0e0}", 0.00012, "1.2e-4"},
                    Case{"{0:'$'0.00}", 5, "$5.00"}, Case{"{0:\\#0}", 5, "#5"}, Case{"{0:\"x\"0}", 3, "x3"}));

// X writes two's complement at the width of the argument's type, so int8_t{-1} is FF and the int
// -1 is FFFFFFFF. P multiplies by 100 before rounding: 0.125 is 12.5, shown as 13 %. G switches to
// an exponent when the integer part needs more digits than the precision, so 12345 under G3
// becomes 1.23E+04. F, N and P fall back to two decimals without a precision, E to six.
INSTANTIATE_TEST_SUITE_P(
    Standard, FormatCases,
    testing::Values(
        Case{"{0:F2}", 2.675, "2.68"}, Case{"{0:F2}", 0.125, "0.13"}, Case{"{0:F2}", 3, "3.00"},
        Case{"{0:F}", 1.0, "1.00"}, Case{"{0:F0}", 2.5, "3"}, Case{"{0:F0}", -2.5, "-3"}, Case{"{0:F0}", -0.4, "0"},
        Case{"{0:F1}", 0.05, "0.1"}, Case{"{0:F2}", 0.1f, "0.10"}, Case{"{0:f3}", -1.0005, "-1.001"},
        Case{"{0:F2}", 1e20, "100000000000000000000.00"}, Case{"{0:N0}", 1234567, "1,234,567"},
        Case{"{0:N0}", -1234567, "-1,234,567"}, Case{"{0:N0}", 1234.5, "1,235"}, Case{"{0:N0}", 999.5, "1,000"},
        Case{"{0:N2}", 1.5, "1.50"}, Case{"{0:N2}", 1234.567, "1,234.57"}, Case{"{0:N2}", 0, "0.00"},
        Case{"{0:N2}", -0.001, "0.00"}, Case{"{0:N2}", 1234567.891, "1,234,567.89"}, Case{"{0:N}", 12, "12.00"},
        Case{"{0:D2}", 5, "05"}, Case{"{0:D2}", -5, "-05"}, Case{"{0:D2}", 123, "123"}, Case{"{0:D}", 42, "42"},
        Case{"{0:D5}", 7u, "00007"}, Case{"{0:X2}", 255, "FF"}, Case{"{0:X2}", 10, "0A"}, Case{"{0:x2}", 10, "0a"},
        Case{"{0:X}", -1, "FFFFFFFF"}, Case{"{0:X}", int64_t{-1}, "FFFFFFFFFFFFFFFF"},
        Case{"{0:X2}", uint8_t{200}, "C8"}, Case{"{0:X2}", int8_t{-1}, "FF"}, Case{"{0:E}", 1234.5678, "1.234568E+003"},
        Case{"{0:e2}", 1234.5678, "1.23e+003"}, Case{"{0:E2}", 0.0, "0.00E+000"}, Case{"{0:P}", 0.5, "50.00 %"},
        Case{"{0:P0}", 0.125, "13 %"}, Case{"{0:G4}", 123.456, "123.5"}, Case{"{0:G3}", 0.000012345, "1.23E-05"},
        Case{"{0:G3}", 12345, "1.23E+04"}, Case{"{0:G}", 0.1, "0.1"}, Case{"{0:R}", 0.1f, "0.1"},
        // Formats do not apply to texts and booleans.
        Case{"{0:00}", true, "True"}, Case{"{0:00}", "ab", "ab"}));

// Width counts characters, not bytes: the two-byte \xC3\xA9 is one character, so a width of 3 adds
// two spaces. Text longer than the width is kept whole. In "{{{0}}}" the outer pairs become single
// braces around the item, giving {5}.
INSTANTIATE_TEST_SUITE_P(AlignmentAndEscapes, FormatCases,
                         testing::Values(Case{"{0,5}", 42, "   42"}, Case{"{0,-5}|", 42, "42   |"},
                                         Case{"{0,3}", "abcdef", "abcdef"}, Case{"{0,3}", "\xC3\xA9", "  \xC3\xA9"},
                                         Case{"{0,-4:00}|", 5, "05  |"}, Case{"{0 , 4}", 1, "   1"}, Case{"{{", 0, "{"},
                                         Case{"}}", 0, "}"}, Case{"{{{0}}}", 5, "{5}"}, Case{"a{{0}}b", 5, "a{0}b"}));

TEST(Format, CombinesSeveralArgumentsInAnyOrder) {
    EXPECT_EQ(runtime::Format("{0:00}:{1:00}:{2:00}", 7, 5, 9), "07:05:09");
    EXPECT_EQ(runtime::Format("[{0}] [{1}] ({2}): {3}", "09:41:07", "Net", "Log", std::string("hello")),
              "[09:41:07] [Net] (Log): hello");
    EXPECT_EQ(runtime::Format("{1}{0}{1}", 1, 2), "212");
    EXPECT_EQ(runtime::Format("no items"), "no items");
    EXPECT_EQ(runtime::Format("{0:X2}{1:X2}{2:X2}{3:X2}", 255, 0, 128, 1), "FF008001");
}

TEST(Format, RejectsMalformedFormatsAndMissingArguments) {
    // Every format here is run with one argument, so "{1}" is well formed but fails because index
    // 1 has no value. The others break the syntax or, like "{1000000}", name an index far past the
    // list.
    for (const char* bad :
         {"{0", "{", "}", "{0}}", "x}y", "{a}", "{-1}", "{0,}", "{0,x}", "{0:{}", "{ 0}", "{1}", "{1000000}"}) {
        EXPECT_THROW(runtime::Format(bad, 1), runtime::FormatException) << bad;
    }
    EXPECT_THROW(runtime::Format("{0}"), runtime::FormatException);
    EXPECT_THROW(runtime::Format("{0:Z}", 1), runtime::FormatException);
    // D and X accept integers only; a fractional argument is refused instead of being truncated.
    EXPECT_THROW(runtime::Format("{0:D2}", 1.5), runtime::FormatException);
    EXPECT_THROW(runtime::Format("{0:X}", 1.5f), runtime::FormatException);
    EXPECT_THROW(runtime::ToString(1.5, "Q"), runtime::FormatException);
}

TEST(Format, ListsOfArgumentsHeldByTheCaller) {
    EXPECT_EQ(runtime::FormatList("{1}-{0}", std::vector<std::string>{"a", "b"}), "b-a");
    std::vector<runtime::FormatArg> args;
    args.emplace_back(std::string("owned text that outlives its source"));
    args.emplace_back(2.5);
    const auto copy = args;  // copies re-point at their own text
    // Destroys the source arguments, so a copy still pointing at their text would read freed
    // memory in the next check.
    args.clear();
    EXPECT_EQ(runtime::FormatList("{0}/{1:0.0}", copy), "owned text that outlives its source/2.5");
}

struct Point {
    int x, y;
};
// Format's header comes before this declaration, so argument-dependent lookup has to find the
// function; it must stay in the same namespace as Point.
std::string ToString(const Point& p) {
    return runtime::Format("({0}, {1})", p.x, p.y);
}

TEST(Format, OtherTypesThroughTheirToString) {
    EXPECT_EQ(runtime::Format("at {0}", Point{1, 2}), "at (1, 2)");
    const runtime::DateTime date(2024, 5, 17, 9, 41, 3);
    // The text after the colon is handed to the date as its own format, slashes and colons
    // included; the bare item uses the date's default layout.
    EXPECT_EQ(runtime::Format("{0:yyyy/MM/dd}|{0}", date), "2024/05/17|05/17/2024 09:41:03");
}

TEST(Format, ToStringWithFormat) {
    EXPECT_EQ(runtime::ToString(12.344f, "0.00"), "12.34");
    EXPECT_EQ(runtime::ToString(1234.5, "N2"), "1,234.50");
    // The fixed-width types keep the argument's size explicit, which matters for X: 32 bits of
    // ones give eight F digits.
    EXPECT_EQ(runtime::ToString(int32_t{-1}, "X"), "FFFFFFFF");
    EXPECT_EQ(runtime::ToString(int64_t{42}, "D4"), "0042");
    EXPECT_EQ(runtime::ToString(uint32_t{3}, "00"), "03");
    EXPECT_EQ(runtime::ToString(short{-3}), "-3");
    EXPECT_EQ(runtime::ToString(true), "True");
}

}  // namespace
