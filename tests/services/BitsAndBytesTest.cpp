/*
 * Checks the small byte helpers: flag sets in a 64-bit integer, a fixed-size row of booleans, and
 * conversion between bytes and their hex, decimal and UTF-8 texts. Flag and mask tests run as a
 * sequence on one object, so each expectation depends on the changes before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Exceptions.h"
#include "services/bytes/BitFieldFlags.h"
#include "services/bytes/BitMask.h"
#include "services/bytes/BytesUtil.h"

namespace {

TEST(BitFieldFlags, ChangesReturnTheNewValue) {
    BitFieldFlags flags;
    EXPECT_EQ(flags.Value, 0);
    EXPECT_EQ(flags.AddFlag(0b0101), 0b0101);
    EXPECT_TRUE(flags.HasFlag(0b0110));  // shares one bit of two
    EXPECT_FALSE(flags.HasFlag(0b1010));
    EXPECT_FALSE(flags.HasFlag(0));
    EXPECT_EQ(flags.RemoveFlag(0b1000), 0b0101);  // not set: unchanged
    // True removes the flag and false adds it: 0101 without 0001 is 0100, and the next call adds
    // the top bit to that.
    EXPECT_EQ(flags.ModifyFlag(true, 0b0001), 0b0100);
    EXPECT_EQ(flags.ModifyFlag(false, INT64_MIN), INT64_MIN | 0b0100);
    EXPECT_TRUE(BitFieldFlags(-1).HasFlag(INT64_MIN));
}

TEST(BitMask, SetsSingleBitsAndTheLastOnes) {
    BitMask mask(4, false);
    mask.SetLast(2, true);
    EXPECT_EQ(mask.array, (std::vector<bool>{false, false, true, true}));
    EXPECT_FALSE(mask.IsAllTrue());
    EXPECT_TRUE(mask.HasTrue());
    mask.SetLast(0, false);
    // A count of zero or less changes nothing, whereas one above the size throws.
    mask.SetLast(-3, false);
    EXPECT_EQ(mask.array, (std::vector<bool>{false, false, true, true}));
    mask.SetLast(4, true);
    EXPECT_TRUE(mask.IsAllTrue());
    mask.Set(0, false);
    EXPECT_FALSE(mask.Get(0));
    EXPECT_THROW(mask.SetLast(5, true), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(mask.Set(4, true), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(mask.Set(-1, true), runtime::ArgumentOutOfRangeException);

    const BitMask none(0, false);
    // With no entries nothing is false, so IsAllTrue holds while HasTrue does not.
    EXPECT_TRUE(none.IsAllTrue());
    EXPECT_FALSE(none.HasTrue());
    EXPECT_TRUE(BitMask(3, true).IsAllTrue());
    EXPECT_THROW(BitMask(-1, true), runtime::ArgumentOutOfRangeException);
}

// Bytes with both their texts, used in each direction, so the texts must be in the exact written
// form: hex in upper case with two digits, decimal without padding, one space between items and
// none at the ends.
struct DescCase {
    std::vector<uint8_t> bytes;
    const char* hex;
    const char* decimal;
};

class ByteDescriptions : public testing::TestWithParam<DescCase> {};

TEST_P(ByteDescriptions, WriteAndReadBack) {
    const DescCase& c = GetParam();
    EXPECT_EQ(BytesUtil::GetHexDesc(c.bytes), c.hex);
    EXPECT_EQ(BytesUtil::GetByteDesc(c.bytes), c.decimal);
    EXPECT_EQ(BytesUtil::GetBytesByHexDesc(c.hex), c.bytes);
    EXPECT_EQ(BytesUtil::GetBytesByByteDesc(c.decimal), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteDescriptions,
                         testing::Values(DescCase{{0, 15, 255}, "00 0F FF", "0 15 255"},
                                         DescCase{{7, 200}, "07 C8", "7 200"}, DescCase{{}, "", ""},
                                         DescCase{{171}, "AB", "171"}));

TEST(BytesUtil, ConvertsLongTextsWhole) {
    std::vector<uint8_t> bytes;
    // 7 and 256 share no factor, so the cast runs through all 256 byte values before repeating.
    for (int i = 0; i < 700; ++i)
        bytes.push_back(static_cast<uint8_t>(i * 7));
    EXPECT_EQ(BytesUtil::GetBytesByHexDesc(BytesUtil::GetHexDesc(bytes)), bytes);
    EXPECT_EQ(BytesUtil::GetBytesByByteDesc(BytesUtil::GetByteDesc(bytes)), bytes);
}

TEST(BytesUtil, ItemsKeepTheirLowByteAndBadItemsThrow) {
    // Items are parsed as integers and then cut to 8 bits: 1FF is 511 and keeps FF, while the
    // decimal 256 becomes 0 and -1 becomes 255.
    EXPECT_EQ(BytesUtil::GetBytesByHexDesc("1FF ab 0x10"), (std::vector<uint8_t>{0xFF, 0xAB, 0x10}));
    EXPECT_EQ(BytesUtil::GetBytesByByteDesc("256 -1 +3"), (std::vector<uint8_t>{0, 255, 3}));
    // Each space separates two items, so a doubled or trailing one leaves an empty item, which is
    // not a number.
    EXPECT_THROW(BytesUtil::GetBytesByHexDesc("00  0F"), runtime::FormatException);
    EXPECT_THROW(BytesUtil::GetBytesByHexDesc("0G"), runtime::FormatException);
    EXPECT_THROW(BytesUtil::GetBytesByHexDesc("00 "), runtime::FormatException);
    // Nine hex digits need more than 32 bits, so the item overflows before any cut to a byte.
    EXPECT_THROW(BytesUtil::GetBytesByHexDesc("123456789"), runtime::OverflowException);
    EXPECT_THROW(BytesUtil::GetBytesByByteDesc("7  200"), runtime::FormatException);
    EXPECT_THROW(BytesUtil::GetBytesByByteDesc("x"), runtime::FormatException);
    EXPECT_THROW(BytesUtil::GetBytesByByteDesc("2147483648"), runtime::OverflowException);
}

TEST(BytesUtil, JoinsArraysAndCodesText) {
    EXPECT_EQ(BytesUtil::Concat({1, 2}, {3}), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(BytesUtil::Concat({}, {}), std::vector<uint8_t>{});
    EXPECT_EQ(BytesUtil::String2Bytes("é"), (std::vector<uint8_t>{0xC3, 0xA9}));
    EXPECT_EQ(BytesUtil::Bytes2String({0xC3, 0xA9, 0xFF}), "é\xEF\xBF\xBD");
}

}  // namespace
