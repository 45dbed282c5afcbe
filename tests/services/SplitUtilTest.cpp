/*
 * Checks the splitting of bracketed configuration text into items, rows and key-value maps, and
 * that the StringExtend wrappers give results of the same form. Malformed dictionary rows are
 * logged and skipped, so the last test reads the captured log as well as the map.
 */
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "services/text/SplitUtil.h"
#include "services/text/StringExtend.h"

namespace {

using Items = std::vector<std::string>;
using Rows = std::vector<Items>;

// Gaps are kept: "a,,b" has an empty middle item, and "[]" yields one empty item, not an empty
// list.
TEST(SplitUtil, OneArrayDropsBracketsAndTrims) {
    EXPECT_EQ(SplitUtil::SplitOneArray("[1, 2 ,3]"), (Items{"1", "2", "3"}));
    EXPECT_EQ(SplitUtil::SplitOneArray("a,,b"), (Items{"a", "", "b"}));
    EXPECT_EQ(SplitUtil::SplitOneArray(""), (Items{""}));
    EXPECT_EQ(SplitUtil::SplitOneArray("[]"), (Items{""}));
    // Unicode blanks are trimmed too (no-break space, ideographic space); inner blanks stay.
    EXPECT_EQ(SplitUtil::SplitOneArray("\xC2\xA0x y\xE3\x80\x80,\tz\r\n"), (Items{"x y", "z"}));
    EXPECT_EQ(StringExtend::ToSplitOneArray("[4,5]"), (Items{"4", "5"}));
}

// A closing bracket followed by an opening one separates rows, and rows may differ in length, as
// in "[1, 2 ][ 3]".
TEST(SplitUtil, TwoArrayRows) {
    EXPECT_EQ(SplitUtil::SplitTwoArray("[1,2][3,4]"), (Rows{{"1", "2"}, {"3", "4"}}));
    EXPECT_EQ(SplitUtil::SplitTwoArray("[1, 2 ][ 3]"), (Rows{{"1", "2"}, {"3"}}));
    EXPECT_EQ(SplitUtil::SplitTwoArray("[7]"), (Rows{{"7"}}));
    EXPECT_EQ(SplitUtil::SplitTwoArray(""), (Rows{{""}}));
    EXPECT_EQ(StringExtend::ToSplitTwoArray("[a,b][c,d]"), (Rows{{"a", "b"}, {"c", "d"}}));
}

TEST(SplitUtil, DictionaryRows) {
    EXPECT_EQ(SplitUtil::SplitDictionaryTwoArray("{a,1}{b,2}"), (Rows{{"a", "1"}, {"b", "2"}}));
    const auto map = SplitUtil::SplitDictionary("{a,1}{b, 2}");
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("a"), "1");
    EXPECT_EQ(map.at("b"), "2");
    EXPECT_EQ(StringExtend::ToDictionary("{k,v}").at("k"), "v");
}

// {b} has no value and is skipped, {a,2} loses to the earlier {a,1}, and {c,3,extra} is kept with
// its third item ignored, which leaves two entries.
TEST(SplitUtil, DictionaryBadRowsAreSkippedNotFatal) {
    engine::Debug::SetConsoleOutput(false);
    // The whole captured list is compared below, so lines from earlier tests must go first.
    engine::Debug::ClearCaptured();
    const auto map = SplitUtil::SplitDictionary("{a,1}{b}{a,2}{c,3,extra}");
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("a"), "1");
    EXPECT_EQ(map.at("c"), "3");
    EXPECT_EQ(engine::Debug::CapturedLines(),
              (Items{"[SplitUtil]SplitDictionary Row Without Value: {a,1}{b}{a,2}{c,3,extra}",
                     "[SplitUtil]SplitDictionary Repeated Key: a"}));
    EXPECT_TRUE(SplitUtil::SplitDictionary("").empty());
}

}  // namespace
