/*
 * Runs ColorConst::Init and compares the six colours with channels written as fractions of 255,
 * also requiring that Init logs nothing.
 */
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "ui/extensions/ColorConst.h"

namespace {

TEST(ColorConstTest, InitParsesTheSixColours) {
    engine::Debug::SetConsoleOutput(false);
    // Cleared first, so that only messages from Init itself can be found.
    engine::Debug::ClearCaptured();
    ColorConst::Init();
    EXPECT_TRUE(engine::Debug::Captured().empty());
    const struct {
        const engine::Color& color;
        // Half white has alpha 128/255, about 0.502 and not exactly 0.5.
        engine::Color expected;
    } cases[] = {{ColorConst::AllWhite, {1, 1, 1, 1}},
                 {ColorConst::HalfWhite, {1, 1, 1, 128 / 255.0f}},
                 {ColorConst::AllBlack, {0, 0, 0, 1}},
                 {ColorConst::Red, {1, 67 / 255.0f, 72 / 255.0f, 1}},
                 {ColorConst::Green, {125 / 255.0f, 252 / 255.0f, 70 / 255.0f, 1}},
                 {ColorConst::Blue, {39 / 255.0f, 187 / 255.0f, 229 / 255.0f, 1}}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.color.r, c.expected.r);
        EXPECT_FLOAT_EQ(c.color.g, c.expected.g);
        EXPECT_FLOAT_EQ(c.color.b, c.expected.b);
        EXPECT_FLOAT_EQ(c.color.a, c.expected.a);
    }
    engine::Debug::SetConsoleOutput(true);
}

}  // namespace
