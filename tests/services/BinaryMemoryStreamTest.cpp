/*
 * Pins the byte format and the limits of BinaryMemoryStream. Numbers are little-endian, strings
 * carry a two-byte length, and nothing marks the type of a value, so a reader must repeat the
 * writer's order. Writes and reads share one position, which is why it is set back to 0 before
 * reading. A stream made empty grows as needed, while one made from a byte array keeps its size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/Exceptions.h"
#include "services/bytes/BinaryMemoryStream.h"

namespace {

// A plain function pointer is enough because the lambdas in the table capture nothing; one with a
// capture would not convert to it.
std::vector<uint8_t> BytesOf(void (*write)(BinaryMemoryStream&)) {
    BinaryMemoryStream stream;
    write(stream);
    return stream.ToArray();
}

struct EncodingCase {
    const char* name;
    void (*write)(BinaryMemoryStream&);
    std::vector<uint8_t> bytes;
};

class StreamEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(StreamEncoding, WritesLittleEndianBytes) {
    EXPECT_EQ(BytesOf(GetParam().write), GetParam().bytes) << GetParam().name;
}

// 1.0f has the bits 0x3F800000 and is therefore written as 00 00 80 3F. A string starts with its
// length in bytes, not characters, so the two characters "hé" give 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreamEncoding,
    testing::Values(
        EncodingCase{"int 1", [](BinaryMemoryStream& s) { s.WriteInt(1); }, {1, 0, 0, 0}},
        EncodingCase{"int -2", [](BinaryMemoryStream& s) { s.WriteInt(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        EncodingCase{"short", [](BinaryMemoryStream& s) { s.WriteShort(-32768); }, {0x00, 0x80}},
        EncodingCase{"ushort", [](BinaryMemoryStream& s) { s.WriteUShort(0x1234); }, {0x34, 0x12}},
        EncodingCase{"uint", [](BinaryMemoryStream& s) { s.WriteUInt(0xA1B2C3D4u); }, {0xD4, 0xC3, 0xB2, 0xA1}},
        EncodingCase{"long", [](BinaryMemoryStream& s) { s.WriteLong(0x0102030405060708); }, {8, 7, 6, 5, 4, 3, 2, 1}},
        EncodingCase{"float 1", [](BinaryMemoryStream& s) { s.WriteFloat(1.0f); }, {0, 0, 0x80, 0x3F}},
        EncodingCase{"double 1", [](BinaryMemoryStream& s) { s.WriteDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        EncodingCase{"bools", [](BinaryMemoryStream& s) { s.WriteBool(true), s.WriteBool(false); }, {1, 0}},
        EncodingCase{"empty string", [](BinaryMemoryStream& s) { s.WriteUTF8String(""); }, {0, 0}},
        EncodingCase{"string", [](BinaryMemoryStream& s) { s.WriteUTF8String("h\xC3\xA9"); }, {3, 0, 'h', 0xC3, 0xA9}},
        EncodingCase{"combined",
                     [](BinaryMemoryStream& s) {
                         s.CombineByteArray({1, 2}, {3});
                     },
                     {1, 2, 3}}));

TEST(BinaryMemoryStream, ReadsBackEveryTypeInOrder) {
    BinaryMemoryStream stream;
    stream.WriteShort(-5);
    stream.WriteUShort(65535);
    stream.WriteInt(std::numeric_limits<int32_t>::min());
    stream.WriteUInt(4000000000u);
    stream.WriteLong(std::numeric_limits<int64_t>::min());
    stream.WriteULong(0xFEDCBA9876543210ull);
    stream.WriteFloat(-0.1f);
    stream.WriteDouble(std::numeric_limits<double>::infinity());
    stream.WriteBool(true);
    stream.WriteUTF8String("词 ok");
    // No length is written before the array, so the single byte 2 is what the last ReadBool meets.
    stream.WriteByteArray({2});
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadShort(), -5);
    EXPECT_EQ(stream.ReadUShort(), 65535);
    EXPECT_EQ(stream.ReadInt(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(stream.ReadUInt(), 4000000000u);
    EXPECT_EQ(stream.ReadLong(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(stream.ReadULong(), 0xFEDCBA9876543210ull);
    EXPECT_EQ(stream.ReadFloat(), -0.1f);
    EXPECT_EQ(stream.ReadDouble(), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(stream.ReadBool());
    EXPECT_EQ(stream.ReadUTF8String(), "词 ok");
    // Only the byte 1 reads as true.
    EXPECT_FALSE(stream.ReadBool());
    // Equal only if each read took as many bytes as its write produced, 50 in all.
    EXPECT_EQ(stream.Position(), stream.Length());
}

TEST(BinaryMemoryStream, ReadsPastTheEndAsZeros) {
    BinaryMemoryStream stream(std::vector<uint8_t>{0x01, 0x02});
    // The two missing high bytes count as zero, so 01 02 reads as 0x0201. Such a read moves the
    // position to the end and not beyond, as the check for 2 shows.
    EXPECT_EQ(stream.ReadInt(), 0x0201);
    EXPECT_EQ(stream.ReadLong(), 0);
    EXPECT_FALSE(stream.ReadBool());
    EXPECT_EQ(stream.Position(), 2u);

    // A count longer than what follows: the missing bytes read as NUL.
    BinaryMemoryStream truncated(std::vector<uint8_t>{3, 0, 'a'});
    // The explicit length 3 keeps the NULs; built from the literal alone, the expected string
    // would end after "a".
    EXPECT_EQ(truncated.ReadUTF8String(), std::string("a\0\0", 3));
    stream.SetPosition(100);
    EXPECT_EQ(stream.ReadUShort(), 0);
}

TEST(BinaryMemoryStream, RefusesOverLongStringsWritingNothing) {
    BinaryMemoryStream stream;
    // 65535 is the largest length that two bytes can hold; with the prefix the stream is 65537
    // bytes long.
    stream.WriteUTF8String(std::string(65535, 'x'));
    EXPECT_EQ(stream.Length(), 65537u);
    try {
        stream.WriteUTF8String(std::string(65536, 'x'));
        FAIL() << "no error";
    } catch (const runtime::InvalidCastException& e) {
        EXPECT_STREQ(e.what(), "String out of range");
    }
    // 21,846 three-byte characters are 65,538 bytes though only 21,846 characters.
    std::string wide;
    for (int i = 0; i < 21846; ++i)
        wide += "\xE8\xAF\x8D";
    EXPECT_THROW(stream.WriteUTF8String(wide), runtime::InvalidCastException);
    EXPECT_EQ(stream.Length(), 65537u);
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadUTF8String(), std::string(65535, 'x'));
}

TEST(BinaryMemoryStream, FixedStreamRefusesGrowthAndKeepsItsBytes) {
    BinaryMemoryStream stream(std::vector<uint8_t>(4, 0xAA));
    // This moves the position to 2 and leaves room for two bytes. The int needs 4 and "abc" needs
    // 2 + 3 = 5, and both are refused whole, without a partial write.
    stream.WriteUShort(1);
    EXPECT_THROW(stream.WriteInt(7), runtime::InvalidOperationException);
    EXPECT_THROW(stream.WriteUTF8String("abc"), runtime::InvalidOperationException);
    EXPECT_EQ(stream.ToArray(), (std::vector<uint8_t>{1, 0, 0xAA, 0xAA}));
    // Lands on the third byte, which shows that the refused writes did not move the position.
    stream.WriteUShort(2);
    EXPECT_EQ(stream.ToArray(), (std::vector<uint8_t>{1, 0, 2, 0}));

    BinaryMemoryStream growable;
    growable.SetPosition(3);
    // Writing at position 3 of an empty stream fills the three skipped bytes with zeros.
    growable.WriteBool(true);
    EXPECT_EQ(growable.ToArray(), (std::vector<uint8_t>{0, 0, 0, 1}));
    EXPECT_EQ(growable.Seek(-2, BinaryMemoryStream::SeekOrigin::End), 2u);
    EXPECT_THROW(growable.Seek(-1, BinaryMemoryStream::SeekOrigin::Begin), runtime::IOException);
}

TEST(BinaryMemoryStream, IllFormedTextIsWrittenAsReplacementCharacters) {
    BinaryMemoryStream stream;
    stream.WriteUTF8String("a\xFF");
    // The length counts the text after replacement: one byte for the letter and three for U+FFFD
    // make 4.
    EXPECT_EQ(stream.ToArray(), (std::vector<uint8_t>{4, 0, 'a', 0xEF, 0xBF, 0xBD}));
}

}  // namespace
