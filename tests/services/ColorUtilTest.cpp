/*
 * Tests conversion between colours and hex text. HtmlParseColor reports bad text through an error
 * log and leaves the colour alone, while HexToColor throws. The fixture therefore silences the
 * console and empties the captured log before each test, and turns the console on again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"
#include "services/math/ColorUtil.h"

namespace {

using engine::Color;

class ColorUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        // The captured log is shared, so entries left by earlier tests would break the checks for
        // an empty log or a single entry.
        engine::Debug::ClearCaptured();
    }
    void TearDown() override { engine::Debug::SetConsoleOutput(true); }
};

void ExpectColor(const Color& actual, const Color& expected, const std::string& text) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << text;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << text;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << text;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << text;
}

TEST_F(ColorUtilTest, HtmlParseAcceptsEveryHexForm) {
    // Short forms double each digit, so 8 becomes 0x88, which is 136. Without alpha digits the
    // colour is opaque.
    const struct {
        const char* text;
        Color expected;
    } cases[] = {{"#FFFFFFFF", {1, 1, 1, 1}},
                 {"#FFFFFF80", {1, 1, 1, 128 / 255.0f}},
                 {"#000000FF", {0, 0, 0, 1}},
                 {"#ff4348", {1, 67 / 255.0f, 72 / 255.0f, 1}},
                 {"#7dfc46", {125 / 255.0f, 252 / 255.0f, 70 / 255.0f, 1}},
                 {"#27bbe5FF", {39 / 255.0f, 187 / 255.0f, 229 / 255.0f, 1}},
                 {"#aBcDeF01", {171 / 255.0f, 205 / 255.0f, 239 / 255.0f, 1 / 255.0f}},
                 {"#f80", {1, 136 / 255.0f, 0, 1}},
                 {"#f808", {1, 136 / 255.0f, 0, 136 / 255.0f}}};
    for (const auto& c : cases) {
        Color color;
        ColorUtil::HtmlParseColor(c.text, color);
        ExpectColor(color, c.expected, c.text);
    }
    EXPECT_TRUE(engine::Debug::Captured().empty());
}

TEST_F(ColorUtilTest, HtmlParseLogsBadTextAndLeavesTheColour) {
    // Besides wrong characters the rows cover a missing number sign, digit counts of 5, 7 and 9,
    // and a blank inside or after the text.
    const char* bad[] = {"",         "#",        "FFFFFF",     "#GGGGGG", "#12345",
                         "#1234567", "# 123456", "#123456789", "red",     "#ff4348 "};
    for (const char* text : bad) {
        engine::Debug::ClearCaptured();
        // Four different values make a change to any single channel visible.
        Color color{0.25f, 0.5f, 0.75f, 0.125f};
        ColorUtil::HtmlParseColor(text, color);
        ExpectColor(color, {0.25f, 0.5f, 0.75f, 0.125f}, text);
        const auto logged = engine::Debug::Captured();
        // This has to be an ASSERT, because the first entry is read next.
        ASSERT_EQ(logged.size(), 1u) << text;
        EXPECT_EQ(logged[0].type, engine::LogType::Error);
        EXPECT_EQ(logged[0].condition, std::string("[ColorConst]Parse Html String Fairly: ") + text);
    }
}

TEST_F(ColorUtilTest, HexToColorReadsEightDigits) {
    ExpectColor(ColorUtil::HexToColor("2b9fffff"), {43 / 255.0f, 159 / 255.0f, 1, 1}, "lower");
    ExpectColor(ColorUtil::HexToColor("2B9FFFFF"), {43 / 255.0f, 159 / 255.0f, 1, 1}, "upper");
    // Only the first eight characters count.
    ExpectColor(ColorUtil::HexToColor("ff000080trailing"), {1, 0, 0, 128 / 255.0f}, "longer");
    // The text is read in pairs, and a blank before a digit is accepted: " f", "0f", "0f", "0f"
    // each give 15. A pair of two blanks has no digit and throws below.
    ExpectColor(ColorUtil::HexToColor(" f0f0f0f"), {15 / 255.0f, 15 / 255.0f, 15 / 255.0f, 15 / 255.0f}, "blank");
    EXPECT_THROW(ColorUtil::HexToColor("zz9fffff"), runtime::FormatException);
    EXPECT_THROW(ColorUtil::HexToColor("  9fffff"), runtime::FormatException);
    // Four characters end before the third pair, which is a range error and not a format error.
    EXPECT_THROW(ColorUtil::HexToColor("2b9f"), runtime::ArgumentOutOfRangeException);
}

TEST_F(ColorUtilTest, ColorToHexRoundsChannels) {
    EXPECT_EQ(ColorUtil::ColorToHex({1, 1, 1, 1}), "FFFFFFFF");
    EXPECT_EQ(ColorUtil::ColorToHex({0, 0, 0, 0}), "00000000");
    // 0.5 * 255 is 127.5 and rounds up to 128, hex 80; 0.999 * 255 is 254.7 and gives FF, where
    // truncation would give FE.
    EXPECT_EQ(ColorUtil::ColorToHex({0.5f, 43 / 255.0f, 0.2f, 0.999f}), "802B33FF");
    EXPECT_EQ(ColorUtil::ColorToHex(ColorUtil::HexToColor("2b9fff7f")), "2B9FFF7F");
}

}  // namespace
