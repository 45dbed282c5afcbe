/*
 * Checks conversion between numbers and text in both directions, then rounding to integers. The
 * shortest-text functions must give digits that TryParse reads back to the same bits, which a
 * seeded random run verifies. The parsing tests separate two kinds of failure: malformed text
 * raises FormatException and a well-formed number outside the type's range raises
 * OverflowException, while TryParse reports both as false. ParseOrDefault turns either failure
 * into a fallback value.
 */
#include "platform/runtime/Numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Exceptions.h"

namespace {

TEST(ShortestText, FloatsAndDoublesAsTheOriginalWritesThem) {
    EXPECT_EQ(runtime::ShortestFloat(0.1f), "0.1");
    EXPECT_EQ(runtime::ShortestFloat(1.0f), "1");
    EXPECT_EQ(runtime::ShortestFloat(-2.5f), "-2.5");
    EXPECT_EQ(runtime::ShortestFloat(100000000.0f), "1E+08");
    EXPECT_EQ(runtime::ShortestFloat(1e15f), "1E+15");
    EXPECT_EQ(runtime::ShortestFloat(1.5e-7f), "1.5E-07");
    EXPECT_EQ(runtime::ShortestFloat(0.001f), "0.001");
    // The sign of zero is kept here, unlike in Format, which writes 0 for a negative zero.
    EXPECT_EQ(runtime::ShortestFloat(-0.0f), "-0");
    // The value is about 1.4E-45, but the one digit already identifies it among floats, so no more
    // are written.
    EXPECT_EQ(runtime::ShortestFloat(std::numeric_limits<float>::denorm_min()), "1E-45");
    EXPECT_EQ(runtime::ShortestDouble(0.1), "0.1");
    EXPECT_EQ(runtime::ShortestDouble(100.0), "100");
    EXPECT_EQ(runtime::ShortestDouble(1e21), "1E+21");
    EXPECT_EQ(runtime::ShortestDouble(5e-324), "5E-324");
    // Widening keeps the float's rounding error, and a double needs 17 digits to tell this value
    // from its neighbours.
    EXPECT_EQ(runtime::ShortestDouble(static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(ShortestText, ReadsBackToTheSameValue) {
    // The fixed seed makes every run test the same values, so a failure can be repeated.
    std::mt19937_64 random(20240517);
    for (int i = 0; i < 20000; ++i) {
        // One draw serves both types: the float takes the low 32 bits and the double all 64.
        // Random bits reach very small and very large exponents that evenly spread values would
        // seldom hit.
        const auto bits = random();
        const float f = std::bit_cast<float>(static_cast<uint32_t>(bits));
        const double d = std::bit_cast<double>(bits);
        if (std::isfinite(f)) {
            float back = 0;
            ASSERT_TRUE(runtime::TryParse(runtime::ShortestFloat(f), back)) << runtime::ShortestFloat(f);
            // Compares bit patterns, so no tolerance can hide a difference in the last place.
            ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f)) << runtime::ShortestFloat(f);
        }
        if (std::isfinite(d)) {
            double back = 0;
            ASSERT_TRUE(runtime::TryParse(runtime::ShortestDouble(d), back)) << runtime::ShortestDouble(d);
            ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(d)) << runtime::ShortestDouble(d);
        }
    }
}

TEST(Parse, IntegersInTheStandardStyle) {
    EXPECT_EQ(runtime::Parse<int32_t>(" 42 "), 42);
    EXPECT_EQ(runtime::Parse<int32_t>("+7"), 7);
    EXPECT_EQ(runtime::Parse<int32_t>("-0"), 0);
    EXPECT_EQ(runtime::Parse<int32_t>("\t-15\r\n"), -15);
    EXPECT_EQ(runtime::Parse<int32_t>("-2147483648"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(runtime::Parse<uint32_t>("4294967295"), 4294967295u);
    // Minus zero is in range for an unsigned type; a sign alone is no error, while "-1" below
    // overflows.
    EXPECT_EQ(runtime::Parse<uint32_t>("-0"), 0u);
    EXPECT_EQ(runtime::Parse<int64_t>("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(runtime::Parse<uint8_t>("255"), 255);

    // All of these are malformed for an integer, including a thousands separator, an exponent and
    // a non-ASCII digit.
    for (const char* bad : {"", " ", "+", "1,000", "12a", "1.5", "1e3", "0x10", "- 1", "1 2", "٣"}) {
        // Starts at -1 so that the zero checked below proves that a failed TryParse writes to its
        // output.
        int32_t value = -1;
        EXPECT_FALSE(runtime::TryParse(bad, value)) << bad;
        EXPECT_EQ(value, 0);
        EXPECT_THROW(runtime::Parse<int32_t>(bad), runtime::FormatException) << bad;
    }
    // Well-formed numbers, the first two just one past either end of int32_t, so Parse reports
    // overflow instead of a format error.
    for (const char* big : {"2147483648", "-2147483649", "99999999999999999999999"}) {
        int32_t value = -1;
        EXPECT_FALSE(runtime::TryParse(big, value)) << big;
        EXPECT_THROW(runtime::Parse<int32_t>(big), runtime::OverflowException) << big;
    }
    EXPECT_THROW(runtime::Parse<uint32_t>("-1"), runtime::OverflowException);
    EXPECT_THROW(runtime::Parse<uint8_t>("256"), runtime::OverflowException);
    // Caught by hand because the message is checked too, and it names the type as Int32.
    try {
        runtime::Parse<int32_t>("3000000000");
        FAIL();
    } catch (const runtime::OverflowException& e) {
        EXPECT_STREQ(e.what(), "Value was either too large or too small for an Int32.");
    }
}

TEST(Parse, FloatingPointAndBooleans) {
    struct Case {
        const char* text;
        double value;
    };
    // Floating-point text may hold thousands separators and exponents that the integer parser
    // refuses. A value too small for a double, such as 1e-400, is accepted as zero, whereas one
    // too large is an error.
    for (const Case& c :
         {Case{"1.5", 1.5}, Case{" -2.5e3 ", -2500}, Case{"1,234.5", 1234.5}, Case{".5", 0.5}, Case{"5.", 5},
          Case{"+.5e-1", 0.05}, Case{"1E+2", 100}, Case{"1e-400", 0}, Case{"00012", 12}}) {
        double value = -1;
        EXPECT_TRUE(runtime::TryParse(c.text, value)) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    EXPECT_EQ(runtime::Parse<double>("Infinity"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(runtime::Parse<double>("-Infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(runtime::Parse<double>("NaN")));
    EXPECT_EQ(runtime::Parse<float>("0.1"), 0.1f);
    // The minus of a parsed zero is dropped, so the result is positive zero.
    EXPECT_FALSE(std::signbit(runtime::Parse<double>("-0")));
    EXPECT_EQ(runtime::Parse<double>("12\0"), 12);
    // Out of range is refused, not read as an infinity.
    double big = -1;
    EXPECT_FALSE(runtime::TryParse("1e400", big));
    EXPECT_EQ(big, 0);
    try {
        runtime::Parse<double>("1e400");
        FAIL();
    } catch (const runtime::OverflowException& e) {
        EXPECT_STREQ(e.what(), "Value was either too large or too small for a Double.");
    }
    // 1e39 would fit a double but exceeds the largest float, about 3.4e38, so the range check
    // follows the requested type.
    EXPECT_THROW(runtime::Parse<float>("1e39"), runtime::OverflowException);
    // The special names are matched with their exact case, and the only sign accepted is the minus
    // of -Infinity.
    for (const char* name : {"-infinity", "+Infinity", "-NaN", "nan"})
        EXPECT_THROW(runtime::Parse<double>(name), runtime::FormatException) << name;
    for (const char* bad : {"", ".", "1e", "e5", ",5", "1.2.3", "abc", "1.5f", "--1", "1 .5"}) {
        double value = -1;
        EXPECT_FALSE(runtime::TryParse(bad, value)) << bad;
        EXPECT_EQ(value, 0);
        EXPECT_THROW(runtime::Parse<double>(bad), runtime::FormatException) << bad;
    }

    EXPECT_TRUE(runtime::Parse<bool>("True"));
    EXPECT_TRUE(runtime::Parse<bool>(" TRUE "));
    EXPECT_FALSE(runtime::Parse<bool>("false"));
    bool flag = true;
    // Only the words true and false count, in any case and with blanks around them; numbers are
    // not booleans.
    EXPECT_FALSE(runtime::TryParse("yes", flag));
    EXPECT_FALSE(runtime::TryParse("1", flag));
    EXPECT_THROW(runtime::Parse<bool>("1"), runtime::FormatException);
}

TEST(Parse, TolerantConversionFallsBack) {
    EXPECT_EQ(runtime::ParseOrDefault<int32_t>("12a"), 0);
    EXPECT_EQ(runtime::ParseOrDefault<int32_t>("5", -1), 5);
    EXPECT_EQ(runtime::ParseOrDefault<int32_t>("x", -1), -1);
    EXPECT_EQ(runtime::ParseOrDefault<float>(""), 0.0f);
    // One past the largest int64_t: overflow gives the default just as malformed text does.
    EXPECT_EQ(runtime::ParseOrDefault<int64_t>("9223372036854775808"), 0);
}

TEST(Convert, RoundsHalfToEvenAndRefusesOutOfRange) {
    EXPECT_EQ(runtime::Convert::ToInt32(2.5), 2);
    EXPECT_EQ(runtime::Convert::ToInt32(3.5), 4);
    EXPECT_EQ(runtime::Convert::ToInt32(-2.5), -2);
    EXPECT_EQ(runtime::Convert::ToInt32(-2.6), -3);
    // The range is judged after rounding: .4 rounds down to the largest int32_t, while the .5
    // below is a tie that goes to the even 2147483648 and is refused.
    EXPECT_EQ(runtime::Convert::ToInt32(2147483647.4), 2147483647);
    EXPECT_THROW(runtime::Convert::ToInt32(2147483647.5), runtime::OverflowException);
    EXPECT_THROW(runtime::Convert::ToInt32(std::nan("")), runtime::OverflowException);
    // A double this large still holds the half exactly, so this is a true tie and goes to the even
    // neighbour.
    EXPECT_EQ(runtime::Convert::ToInt64(1e15 + 0.5), 1000000000000000);
    EXPECT_THROW(runtime::Convert::ToInt64(1e19), runtime::OverflowException);
}

}  // namespace
