#include "services/codec/Base64EncodeUtil.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/runtime/Exceptions.h"
#include "services/codec/EncodeConst.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(CodecBase64, EncodesAndDecodesRfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64EncodeUtil::Base64Encode(plain), encoded);
        EXPECT_EQ(Base64EncodeUtil::Base64Decode(encoded), plain);
        EXPECT_EQ(Base64EncodeUtil::Base64DecodeBytes(encoded), Bytes(plain));
    }
}

TEST(CodecBase64, RoundTripsLengthsAroundBlocksAndANul) {
    std::mt19937 random(7);
    // Lengths around the 3-byte group and the 24-byte block of the vector decoder.
    for (size_t length : {0u, 1u, 2u, 3u, 15u, 16u, 17u, 23u, 24u, 25u, 47u, 48u, 49u, 1000u}) {
        std::vector<uint8_t> bytes(length);
        for (auto& b : bytes) {
            b = static_cast<uint8_t>(random());
        }
        SCOPED_TRACE(length);
        EXPECT_EQ(Base64EncodeUtil::Base64DecodeBytes(Base64EncodeUtil::Base64EncodeString(bytes)), bytes);
    }
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(Base64EncodeUtil::Base64Decode(Base64EncodeUtil::Base64Encode(withNul)), withNul);
}

TEST(CodecBase64, TextFormsWriteNoByteOrderMarkAndKeepADecodedOne) {
    EXPECT_EQ(Base64EncodeUtil::Base64EncodeUTF8NoBOM("\xC3\xA9"), "w6k=");
    EXPECT_EQ(Base64EncodeUtil::Base64Encode(EncodeConst::UTF8, "\xC3\xA9"), "w6k=");
    EXPECT_EQ(Base64EncodeUtil::Base64DecodeUTF8NoBOM("77u/YQ=="),
              "\xEF\xBB\xBF"
              "a");
    EXPECT_EQ(EncodeConst::UTF8.GetPreamble().size(), 3u);
    EXPECT_TRUE(EncodeConst::UTF8_NoBOM.GetPreamble().empty());
    // Decoded bytes that are not UTF-8 become U+FFFD.
    EXPECT_EQ(Base64EncodeUtil::Base64Decode("/2E="),
              "\xEF\xBF\xBD"
              "a");
}

TEST(CodecBase64, SkipsBlanksLikeThePlatformDecoder) {
    EXPECT_EQ(Base64EncodeUtil::Base64Decode(" Zm9v\r\nYmFy\n"), "foobar");
    EXPECT_EQ(Base64EncodeUtil::Base64Decode("Zg= =\n"), "f");
}

TEST(CodecBase64, RejectsBadInput) {
    const char* bad[] = {
        "Zg",        // length not a multiple of 4
        "Zg=",       // short padding
        "Zm9vY",     // dangling character
        "Zg===",     // three padding characters
        "Z===",      // padding after one character
        "====",      // padding only
        "Zg==Zg==",  // data after padding
        "Zm9v!mFy",  // character outside the alphabet
        "Zm9v-_Fy",  // URL-safe alphabet is not accepted
        "Zm9vYmFy\x80",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Base64EncodeUtil::Base64DecodeBytes(text), runtime::FormatException);
    }
}

// The vector decoder classifies characters by nibble tables; every byte value in every lane position must be
// classified exactly as the alphabet says.
TEST(CodecBase64, EveryByteValueIsClassifiedInLongInput) {
    std::vector<uint8_t> bytes(96);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    }
    const std::string good = Base64EncodeUtil::Base64EncodeString(bytes);  // 128 characters, no padding
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int value = 0; value < 256; ++value) {
        for (size_t position : {0u, 5u, 16u, 31u, 45u, 100u}) {
            std::string text = good;
            text[position] = static_cast<char>(value);
            const size_t index = alphabet.find(static_cast<char>(value));
            SCOPED_TRACE(testing::Message() << "byte " << value << " at " << position);
            if (index != std::string::npos) {
                std::vector<uint8_t> expected = bytes;
                const size_t bit = position * 6;  // the 6 bits this character stands for
                for (int b = 0; b < 6; ++b) {
                    const size_t at = bit + static_cast<size_t>(b);
                    const uint8_t mask = static_cast<uint8_t>(0x80 >> (at % 8));
                    const bool on = (index >> (5 - b)) & 1;
                    expected[at / 8] = static_cast<uint8_t>(on ? expected[at / 8] | mask : expected[at / 8] & ~mask);
                }
                EXPECT_EQ(Base64EncodeUtil::Base64DecodeBytes(text), expected);
            } else {
                // A blank is skipped, which leaves 127 characters: a bad length. Anything else is a bad character.
                EXPECT_THROW(Base64EncodeUtil::Base64DecodeBytes(text), runtime::FormatException);
            }
        }
    }
}

}  // namespace
