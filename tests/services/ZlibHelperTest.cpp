/*
 * Checks the codec by round trips, by the outer form of the compressed bytes, by input it has to
 * refuse, and by plain stream copying. The string calls carry their compressed data as Base64
 * text, while the byte calls work on the raw stream. The tests share no state, and their sample
 * text comes from a fixed seed, so a failure repeats.
 */
#include "services/codec/ZlibHelper.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "platform/runtime/Exceptions.h"
#include "services/codec/Base64EncodeUtil.h"

namespace {

// The loop adds whole words and overshoots, then the cut brings the text to exactly the length
// asked for. The cut may split the three-byte character, so the result need not be valid UTF-8.
std::string SampleText(size_t length) {
    std::mt19937 random(3);
    std::string text;
    const char* words[] = {"coin", "level", "\xE2\x9C\x93", "spin", "{\"id\":", "}", " "};
    while (text.size() < length) {
        text += words[random() % 7];
    }
    text.resize(length);
    return text;
}

TEST(ZlibHelper, StringRoundTripsAtEveryLevel) {
    // 25000 bytes pass through several 10000-byte copy chunks.
    for (const std::string& text : {std::string(), std::string("a"), SampleText(25000)}) {
        for (int level = 0; level <= 9; ++level) {
            SCOPED_TRACE(testing::Message() << text.size() << " bytes, level " << level);
            EXPECT_EQ(ZlibHelper::DecompressString(ZlibHelper::CompressString(text, level)), text);
        }
    }
}

TEST(ZlibHelper, WritesRfc1950Streams) {
    const std::vector<uint8_t> stream = ZlibHelper::CompressBytes({'a', 'b', 'c'}, 6);
    // Two header bytes and four checksum bytes are the least there can be, and the trailer below
    // steps back four from the end.
    ASSERT_GE(stream.size(), 6u);
    EXPECT_EQ(stream[0], 0x78);  // deflate, 32 KiB window
    // The two header bytes, read as one big-endian number, must divide by 31: 0x78 0x9C is 30876,
    // which is 31 * 996.
    EXPECT_EQ(((stream[0] << 8) | stream[1]) % 31, 0);
    // Adler-32 of "abc" closes the stream.
    const std::vector<uint8_t> trailer(stream.end() - 4, stream.end());
    // The sums are 1 + 97 + 98 + 99 = 295 = 0x0127 and 98 + 196 + 295 = 589 = 0x024d, with the
    // second sum stored first.
    EXPECT_EQ(trailer, (std::vector<uint8_t>{0x02, 0x4d, 0x01, 0x27}));
    EXPECT_THROW(ZlibHelper::CompressBytes({}, 10), runtime::ArgumentOutOfRangeException);
}

TEST(ZlibHelper, DamagedOrTruncatedStreamsThrow) {
    std::vector<uint8_t> stream = ZlibHelper::CompressBytes(std::vector<uint8_t>(5000, 'z'), 9);
    std::vector<uint8_t> cut(stream.begin(), stream.begin() + static_cast<long>(stream.size() / 2));
    EXPECT_THROW(ZlibHelper::DeCompressBytes(cut), runtime::IOException);
    std::vector<uint8_t> badChecksum = stream;
    // The last byte belongs to the checksum, so the data still inflates and just the final
    // comparison can fail.
    badChecksum.back() ^= 1;
    EXPECT_THROW(ZlibHelper::DeCompressBytes(badChecksum), runtime::IOException);
    EXPECT_THROW(ZlibHelper::DeCompressBytes({0x12, 0x34, 0x56}), runtime::IOException);
    // No bytes at all is a truncated stream, not an empty result.
    EXPECT_THROW(ZlibHelper::DeCompressBytes({}), runtime::IOException);
    EXPECT_THROW(ZlibHelper::DecompressString("not base64!"), runtime::FormatException);
}

TEST(ZlibHelper, CapsTheInflatedSize) {
    const std::vector<uint8_t> atCap(ZlibHelper::Max_Inflated_Size, 0);
    // The cap itself is still allowed; the stream below is one byte over it.
    EXPECT_EQ(ZlibHelper::DeCompressBytes(ZlibHelper::CompressBytes(atCap, 1)).size(), ZlibHelper::Max_Inflated_Size);
    // A stream of a few KiB that would inflate past the cap is refused.
    std::vector<uint8_t> bomb =
        ZlibHelper::CompressBytes(std::vector<uint8_t>(ZlibHelper::Max_Inflated_Size + 1, 0), 9);
    EXPECT_LT(bomb.size(), 20000u);
    EXPECT_THROW(ZlibHelper::DeCompressBytes(bomb), runtime::IOException);
}

TEST(ZlibHelper, CopyStreamCopiesEverythingAndGzipDataIsReadAsText) {
    const std::string text = SampleText(23456);
    std::istringstream input(text);
    std::ostringstream output;
    ZlibHelper::CopyStream(input, output);
    EXPECT_EQ(output.str(), text);
    EXPECT_EQ(ZlibHelper::GetStringByGZIPData({'o', 'k'}), "ok");
}

}  // namespace
