/*
 * Checks the text building helpers from the bottom up: digits appended to a builder, placeholder
 * formats on top of that, and formatting into builders shared by the whole program. The shared
 * ones hand out either a copy or a view of fixed length, so the tests look at what remains of
 * earlier, longer content.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Exceptions.h"
#include "services/text/StrExt.h"
#include "services/text/StringBuilderExtensions.h"
#include "services/text/StringBuilderUtil.h"
#include "services/text/StringGCUtil.h"

namespace {

using SBE = StringBuilderExtensions;

// One way to append a number, with the digits it should produce.
struct ConcatCase {
    std::function<void(StringBuilder&)> append;
    const char* expected;
};

class TextConcat : public testing::TestWithParam<ConcatCase> {};

TEST_P(TextConcat, AppendsDigits) {
    StringBuilder builder(16);
    // The prefix shows that Concat appends and leaves existing content alone.
    builder.Append("x=");
    GetParam().append(builder);
    EXPECT_EQ(builder.ToString(), std::string("x=") + GetParam().expected);
}

// For integers the arguments after the value are the minimum width, the pad character and the
// base; for floats the next one is the number of decimals, five by default. The width never cuts
// digits, so 1234 at width 2 stays whole, and it leaves out the sign: -5 at width 3 is "-005".
// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. INT32_MIN is listed because its
// magnitude does not fit in an int32_t.
INSTANTIATE_TEST_SUITE_P(Cases, TextConcat,
                         testing::Values(ConcatCase{[](StringBuilder& b) { SBE::Concat(b, 0u); }, "0"},
                                         ConcatCase{[](StringBuilder& b) { SBE::Concat(b, 4294967295u); },
                                                    "4294967295"},
                                         ConcatCase{[](StringBuilder& b) { SBE::Concat(b, 255u, 4, '0', 16); }, "00FF"},
                                         ConcatCase{[](StringBuilder& b) { SBE::Concat(b, 5u, 3, ' '); }, "  5"},
                                         ConcatCase{[](StringBuilder& b) { SBE::Concat(b, 1234u, 2); }, "1234"},
                                         ConcatCase{[](StringBuilder& b) { SBE::Concat(b, -5, 3, '0'); }, "-005"},
                                         ConcatCase{[](StringBuilder& b) { SBE::Concat(b, INT32_MIN); }, "-2147483648"},
                                         ConcatCase{[](StringBuilder& b) { SBE::Concat(b, 1.05f, 2); }, "1.05"},
                                         ConcatCase{[](StringBuilder& b) { SBE::Concat(b, 3.14159f); }, "3.14159"},
                                         ConcatCase{[](StringBuilder& b) { SBE::Concat(b, 2.5f, 0); }, "3"},
                                         ConcatCase{[](StringBuilder& b) { SBE::Concat(b, -2.5f, 0); }, "-3"},
                                         ConcatCase{[](StringBuilder& b) { SBE::Concat(b, -12.25f, 1); }, "-12.3"},
                                         ConcatCase{[](StringBuilder& b) { SBE::Concat(b, 0.07f, 3); }, "0.070"},
                                         // Fractions that round up to a unit carry; a small negative keeps its sign.
                                         ConcatCase{[](StringBuilder& b) { SBE::Concat(b, 1.999f, 2); }, "2.00"},
                                         ConcatCase{[](StringBuilder& b) { SBE::Concat(b, -0.5f, 2); }, "-0.50"},
                                         ConcatCase{[](StringBuilder& b) { SBE::Concat(b, -0.0001f, 2); }, "0.00"}));

// The bases 1 and 17 are refused; 17 is the first above base 16, which the cases above use.
TEST(TextConcat, BadBaseThrows) {
    StringBuilder builder(8);
    EXPECT_THROW(SBE::Concat(builder, 5u, 0, '0', 1), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(SBE::Concat(builder, 5u, 0, '0', 17), runtime::ArgumentOutOfRangeException);
}

TEST(TextConcatFormat, ReplacesPlaceholdersByKind) {
    StringBuilder builder(8);
    SBE::ConcatFormat(builder, "{0}/{1} {2} {3}", 7, 8u, 0.5f, std::string("hp"));
    EXPECT_EQ(builder.ToString(), "7/8 0.50000 hp");
    builder.Clear();
    // Doubled braces stand for one literal brace, so "{{{0}}}" is a brace, the argument and a
    // brace. The same placeholder may appear more than once.
    SBE::ConcatFormat(builder, "{{{0}}} {0}{0}", "a");
    EXPECT_EQ(builder.ToString(), "{a} aa");
    builder.Clear();
    SBE::ConcatFormat(builder, "{0} {1}", true, int64_t{-9000000000});
    EXPECT_EQ(builder.ToString(), "True -9000000000");
}

TEST(TextConcatFormat, MalformedFormatThrows) {
    StringBuilder builder(8);
    // One argument is passed, so {1} and {4} point past it. The others are an unclosed
    // placeholder, a lone closing brace and an index that is not a number.
    for (const char* format : {"{1}", "{0", "a}b", "{4}", "{x}"})
        EXPECT_THROW(SBE::ConcatFormat(builder, format, 1), runtime::FormatException) << format;
}

TEST(TextStrExt, FormatsIntoTheSharedBuilderAndCopies) {
    const std::string first = StrExt::Format("Lv.{0}", 3);
    const std::string second = StrExt::Format("{0}:{1}", 12, 30);
    // Still intact after the second call reused the builder, so the returned string is a copy.
    EXPECT_EQ(first, "Lv.3");
    EXPECT_EQ(second, "12:30");
    EXPECT_EQ(StrExt::Format(std::string(50, 'a').append("{0}"), std::string()), std::string(50, 'a'));
    // The limit applies to the result, not the format: the 53-character format above yields 50
    // characters and passes, while one more character throws.
    EXPECT_THROW(StrExt::Format(std::string(50, 'a').append("{0}"), 1), runtime::ArgumentOutOfRangeException);
}

TEST(TextGarbageFree, SharedTextShowsBlanksBeyondTheContent) {
    // Longer than the next content, so characters left behind by the clear would show up after
    // "abc".
    StringGCUtil::Builder.Append("previous long content");
    StringGCUtil::GarbageFreeClear();
    StringGCUtil::Builder.Append("abc");
    const std::string_view text = StringGCUtil::GetString();
    // The view has the same length whatever the content is. It does not own its characters, so it
    // is read before the Clear below.
    ASSERT_EQ(text.size(), 1024u);
    EXPECT_EQ(text.substr(0, 3), "abc");
    EXPECT_EQ(text.find_first_not_of(' ', 3), std::string_view::npos);
    StringGCUtil::Clear();
    EXPECT_EQ(StringGCUtil::Builder.Length(), 0);
}

TEST(TextGarbageFree, CompositeFormatIntoTheSharedBuilder) {
    // Leaves "07: ab|" in the shared text, longer than the next result, so the blanks checked at
    // positions 4 and 5 must have replaced "ab".
    StringBuilderUtil::Format("{0:00}:{1,3}|", 7, "ab");
    const std::string_view text = StringBuilderUtil::Format("{0:00}:{1}", 5, 9);
    ASSERT_EQ(text.size(), 1024u);
    EXPECT_EQ(text.substr(0, 6), "05:9  ");
    // The builder itself holds just the content; the blanks belong to the returned view.
    EXPECT_EQ(StringBuilderUtil::s_Builder.ToString(), "05:9");
}

}  // namespace
