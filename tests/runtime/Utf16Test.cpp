/*
 * Checks helpers that measure and cut UTF-8 strings in UTF-16 code units and convert between the
 * two forms, including how malformed bytes and split surrogate pairs come out.
 */
#include "platform/runtime/Utf16.h"

#include <gtest/gtest.h>

#include "platform/runtime/Exceptions.h"

namespace {

TEST(Utf16, LengthCountsCodeUnits) {
    EXPECT_EQ(runtime::Utf16Length(""), 0u);
    EXPECT_EQ(runtime::Utf16Length("abc"), 3u);
    EXPECT_EQ(runtime::Utf16Length("caf\xC3\xA9"), 4u);               // é is one unit
    EXPECT_EQ(runtime::Utf16Length("\xE4\xB8\xAD\xE6\x96\x87"), 2u);  // 中文
    EXPECT_EQ(runtime::Utf16Length("\xF0\x9F\x98\x80"), 2u);          // an emoji is a surrogate pair
    EXPECT_EQ(runtime::Utf16Length("a\xF0\x9F\x98\x80"
                                   "b"),
              4u);
    EXPECT_EQ(runtime::Utf16Length("\xFF"), 1u);  // malformed bytes count one each
    EXPECT_EQ(runtime::Utf16Length("\xE4\xB8"), 2u);
    EXPECT_EQ(runtime::Utf16Length("\xC0\xAF"), 2u);  // overlong form
}

TEST(Utf16, SubstringByCodeUnits) {
    // The literal is split because a hex escape swallows the hex digits after it, and b is one. In
    // units, a is 0, the pair is 1 and 2, and b is 3.
    const std::string text =
        "a\xF0\x9F\x98\x80"
        "b";
    EXPECT_EQ(runtime::Utf16Substring(text, 1, 2), "\xF0\x9F\x98\x80");
    EXPECT_EQ(runtime::Utf16Substring(text, 0, 2), "a\xEF\xBF\xBD");  // half a pair becomes U+FFFD
    EXPECT_EQ(runtime::Utf16Substring(text, 2, 2),
              "\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(runtime::Utf16Substring(text, 4, 0), "");
    EXPECT_EQ(runtime::Utf16Substring(text, 3), "b");
    EXPECT_EQ(runtime::Utf16Substring("h\xC3\xA9llo", 1, 3), "\xC3\xA9ll");
    // The text has 4 units, so start 4 with count 0 passes above, while start 5, or an end of 1 +
    // 4 = 5, is out of range.
    EXPECT_THROW(runtime::Utf16Substring(text, 5, 0), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(runtime::Utf16Substring(text, 1, 4), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(runtime::Utf16Substring(text, 5), runtime::ArgumentOutOfRangeException);
}

TEST(Utf16, ConversionsBothWays) {
    const std::string text = "h\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    const std::u16string wide = runtime::ToUtf16(text);
    // The emoji is U+1F600; less 0x10000 it is 0xF600, giving 0xD800 + 0x3D and 0xDC00 + 0x200.
    EXPECT_EQ(wide, (std::u16string{u'h', 0xE9, 0x4E2D, 0xD83D, 0xDE00}));
    EXPECT_EQ(runtime::ToUtf8(wide), text);
    // A high surrogate without its partner is replaced alone; the x after it survives.
    EXPECT_EQ(runtime::ToUtf8(std::u16string{0xD83D, u'x'}), "\xEF\xBF\xBDx");
}

}  // namespace
