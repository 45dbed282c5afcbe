/*
 * Tests UTF-8 validation and the replacement of bad bytes. Valid wraps the validator, and
 * ExpectSameInLongText takes its answer for a short sequence as the reference for the same
 * sequence inside longer texts. That helper only proves agreement, so the table of known sequences
 * supplies the right answers. The last test compares decoding with in-place repair.
 */
#include "services/codec/UTF8Encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool Valid(const std::string& text) {
    return UTF8Encoding::IsValid(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Short texts are checked one sequence at a time, long ones 32 bytes at a time; a sequence must get the same
// answer wherever it stands in a long text, also across a 32-byte boundary and at the very end.
void ExpectSameInLongText(const std::string& sequence,
                          std::initializer_list<size_t> offsets = {0, 1, 29, 30, 31, 32, 45}) {
    // The padding is ASCII and cannot complete or spoil a sequence, so the answer for the bare
    // sequence must hold for the padded texts too.
    const bool expected = Valid(sequence);
    for (size_t offset : offsets) {
        const std::string inside = std::string(offset, 'a') + sequence + std::string(40, 'b');
        ASSERT_EQ(Valid(inside), expected) << "offset " << offset;
        // With 33 more bytes in front, offset 30 starts the sequence at byte 63, across a block
        // boundary, and offset 31 starts it at byte 64, exactly on one.
        const std::string atEnd = std::string(offset + 33, 'a') + sequence;
        ASSERT_EQ(Valid(atEnd), expected) << "at the end after " << offset + 33;
    }
}

TEST(CodecUtf8, KnownSequences) {
    const std::pair<const char*, bool> cases[] = {
        {"\x7F", true},
        {"\xC3\xA9", true},
        {"\xE2\x82\xAC", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"\xEF\xBB\xBF", true},      // byte-order mark
        {"\x80", false},             // lone continuation
        {"\xC0\x80", false},         // overlong
        {"\xC1\xBF", false},
        {"\xE0\x80\x80", false},
        {"\xF0\x80\x80\x80", false},
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xFF", false},
        {"\xE2\x82", false},  // cut short
        {"\xC3", false},
        {"\xF0\x9F\x98", false},
        {"\xC3\xA9\xA9", false},  // one continuation too many
        {"\xE2\x41\xAC", false},
    };
    for (const auto& [sequence, valid] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(sequence)));
        EXPECT_EQ(Valid(sequence), valid);
        ExpectSameInLongText(sequence);
    }
}

TEST(CodecUtf8, EveryTwoByteAndLeadingThreeAndFourByteCombination) {
    // At the start of a block and straddling the boundary between two blocks.
    const std::initializer_list<size_t> kBoundaries = {0, 30, 31};
    // Bytes below 0x80 are complete characters, so lead bytes start here; 0x80 to 0xBF are tried
    // as misplaced continuations.
    for (int a = 0x80; a < 0x100; ++a) {
        for (int b = 0; b < 0x100; ++b) {
            // The braces build the string from a list of chars, so a zero byte in b is kept and
            // does not end the text.
            ExpectSameInLongText({static_cast<char>(a), static_cast<char>(b)}, kBoundaries);
            if (a >= 0xE0 && a <= 0xEF) {
                // 0x80 and 0xBF are the lowest and highest continuation bytes; 0x41 and 0xC0 lie
                // outside that range.
                for (int c : {0x41, 0x80, 0xBF, 0xC0}) {
                    ExpectSameInLongText({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)},
                                         kBoundaries);
                }
            }
            if (a >= 0xF0 && a <= 0xF7) {
                for (int d : {0x41, 0x80}) {
                    ExpectSameInLongText(
                        {static_cast<char>(a), static_cast<char>(b), static_cast<char>(0x80), static_cast<char>(d)},
                        kBoundaries);
                }
            }
            // An ASSERT in the helper returns only from the helper, so without this check the
            // loops would go on and repeat the failure many times.
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(CodecUtf8, DecodingReplacesEachMaximalBadPartWithOneReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";
    // F0 9F 98 is the start of a valid sequence and becomes one replacement character. C0 can
    // start none and A0 may not follow ED, so those bytes are replaced one by one. The first
    // literals are split because the hex escape would otherwise take in the letter b.
    const std::pair<std::string, std::string> cases[] = {
        {"a\xF0\x9F\x98"
         "b",
         "a" + r + "b"},
        {"\xC0\x80", r + r},
        {"\xED\xA0\x80", r + r + r},
        {"ok\xE2\x82", "ok" + r},
        {"\xC3\xA9", "\xC3\xA9"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(UTF8Encoding(false).GetString(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), text);
        // 40 leading characters move the bad bytes past the first 32-byte block.
        std::string longer = std::string(40, 'x') + bytes;
        UTF8Encoding::Sanitize(longer);
        EXPECT_EQ(longer, std::string(40, 'x') + text);
    }
}

}  // namespace
