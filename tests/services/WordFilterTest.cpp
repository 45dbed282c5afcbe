#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "services/filter/DFAMaskWorder.h"
#include "services/filter/MaskWorder.h"
#include "tests/support/LogCapture.h"

namespace {

struct ReplaceCase {
    std::vector<std::string> words;
    std::string text;
    std::string index;  // what MaskWorder.Replace gives
    std::string tree;   // what DFAMaskWorder.Replace gives
};

class WordFilterReplace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(WordFilterReplace, MasksAsEachFilterWalks) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(MaskWorder(c.words).Replace(c.text), c.index);
    EXPECT_EQ(DFAMaskWorder(c.words).Replace(c.text), c.tree);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordFilterReplace,
    testing::Values(ReplaceCase{{"cat"}, "cab cat", "cab ***", "cab ***"}, ReplaceCase{{"ab"}, "abab", "****", "****"},
                    // The failed attempt at the first a restarts the tree walk at the second character.
                    ReplaceCase{{"ab"}, "aab", "a**", "a**"}, ReplaceCase{{"cat"}, "Cat cAT", "Cat cAT", "Cat cAT"},
                    // Blanks around a word are trimmed by the index filter and kept by the tree filter.
                    ReplaceCase{{" cat "}, "a cat !", "a *** !", "a*****!"},
                    ReplaceCase{{" cat "}, "cat", "***", "cat"},
                    // The tree filter stops at the shorter word; the index filter takes the first word of its list.
                    ReplaceCase{{"ab", "abc"}, "abc", "**c", "**c"}, ReplaceCase{{"abc", "ab"}, "abc", "***", "**c"},
                    ReplaceCase{{"cat", "dog"}, "my dog and cat", "my *** and ***", "my *** and ***"},
                    // One '*' per character, not per byte.
                    ReplaceCase{{"坏词"}, "这是坏词吗", "这是**吗", "这是**吗"},
                    // An attempt that runs into the end of the text ("cat" of "cats") gives way to the words inside it.
                    ReplaceCase{{"cats", "at"}, "cat", "c**", "c**"},
                    ReplaceCase{{"abcd", "bc"}, "xabc", "xa**", "xa**"},
                    ReplaceCase{{"cat", "", "  "}, "", "", ""}, ReplaceCase{{}, "cat", "cat", "cat"}));

TEST(WordFilter, SearchesInOppositeSenses) {
    const std::vector<std::string> words{"cat", "dog"};
    const MaskWorder index(words);
    const DFAMaskWorder tree(words);
    EXPECT_FALSE(index.Search("my dog"));
    EXPECT_TRUE(index.Search("my do"));
    EXPECT_TRUE(index.Search(""));
    EXPECT_TRUE(tree.Search("my dog"));
    EXPECT_FALSE(tree.Search("my do"));
    EXPECT_FALSE(tree.Search(""));
    EXPECT_FALSE(tree.Search("Dog"));
    // "ddog": the attempt at the first d fails at the second and the walk starts again there.
    EXPECT_TRUE(tree.Search("ddog"));
    EXPECT_FALSE(index.Search("ddog"));
    EXPECT_TRUE(DFAMaskWorder({"dogs", "og"}).Search("dog"));
}

TEST(WordFilter, IndexKeepsEachWordOnceInFirstOrder) {
    const MaskWorder index({"cat", " cab", "cat ", "dog", "cab"});
    const auto& lib = index.MaskWordLib();
    ASSERT_EQ(lib.size(), 2u);
    EXPECT_EQ(lib.at(u'c'), (std::vector<std::u16string>{u"cat", u"cab"}));
    EXPECT_EQ(lib.at(u'd'), (std::vector<std::u16string>{u"dog"}));
}

TEST(WordFilter, CleanTextComesBackWithoutACopy) {
    const MaskWorder index({"cat"});
    std::string text(200, 'x');
    const char* storage = text.data();
    const std::string result = index.Replace(std::move(text));
    EXPECT_EQ(result, std::string(200, 'x'));
    EXPECT_EQ(result.data(), storage);
}

TEST(WordFilter, TreeSharesPrefixesAndFlagsWordEnds) {
    DFAMaskWorder tree({"ab", "abc", "b"});
    const DFANode& root = tree.RootNode();
    EXPECT_EQ(root.character, u'R');
    ASSERT_EQ(root.nodes.size(), 2u);
    const DFANode* a = DFAMaskWorder::Find(root, u'a');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->flag, 0);
    const DFANode* b = DFAMaskWorder::Find(*a, u'b');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->flag, 1);
    ASSERT_EQ(b->nodes.size(), 1u);
    EXPECT_EQ(b->nodes[0]->flag, 1);
    EXPECT_EQ(DFAMaskWorder::Find(root, u'b')->flag, 1);
    EXPECT_EQ(DFAMaskWorder::Find(root, u'c'), nullptr);

    DFANode own(u'R');
    DFAMaskWorder::Insert(own, u"xyz", 1);
    ASSERT_NE(DFAMaskWorder::Find(own, u'y'), nullptr);
    EXPECT_EQ(DFAMaskWorder::Find(*DFAMaskWorder::Find(own, u'y'), u'z')->flag, 1);
}

// A word holding '*' would match text that an earlier word already masked, so both filters skip it and say so.
TEST(WordFilter, WordsHoldingTheMaskCharacterAreSkippedWithAWarning) {
    engine::Debug::ClearCaptured();
    const std::vector<std::string> words{"a*", "ab"};
    const MaskWorder index(words);
    const DFAMaskWorder tree(words);
    EXPECT_EQ(index.Replace("ab a*"), "** a*");
    EXPECT_EQ(tree.Replace("ab a*"), "** a*");
    EXPECT_EQ(tree.Replace("aab"), "a**");
    const auto warnings = support::CapturedLinesOf(engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("a*"), std::string::npos);
}

}  // namespace
