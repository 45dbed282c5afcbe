/*
 * Exercises AESEncryptUtil end to end: text goes through Encrypt to cipher bytes and back through
 * Decrypt, and DecryptBase64 is held to the same result as decoding and decrypting in two steps.
 * The calls without a key read the static EncryptConst::AES_Key and AES_IVector, so the fixture
 * fills both before a test and empties them afterwards. Fixed cipher texts pin the format itself,
 * which a round trip alone cannot do. The remaining tests cover input that has to end in an
 * exception or in replaced text.
 */
#include "services/codec/AESEncryptUtil.h"

#include <gtest/gtest.h>

#include "platform/runtime/Exceptions.h"
#include "services/codec/Base64EncodeUtil.h"
#include "services/codec/CryptographicException.h"
#include "services/codec/EncryptConst.h"

namespace {

// The application's default key and vector (the settings "AESKey" and "AESIVector").
constexpr const char* kKey = "Qw7rTb3mNx8pLc2v";
constexpr const char* kVector = "Hd4sWq9zRk1yVf6g";

class AesEncryptUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        EncryptConst::AES_Key = kKey;
        EncryptConst::AES_IVector = kVector;
    }
    // The key and vector are static, so without clearing them they would stay set for whatever
    // runs next in the process.
    void TearDown() override {
        EncryptConst::AES_Key.clear();
        EncryptConst::AES_IVector.clear();
    }
};

TEST_F(AesEncryptUtilTest, RoundTripsAndPadsByUtf8Length) {
    struct Case {
        std::string text;
        size_t cipherLength;
    };
    // The expected length is the UTF-8 byte count rounded up to a multiple of 16, so 17 bytes give
    // 32 and none give 0. The last text has 13 characters in 17 bytes; rounding up the character
    // count would give 16 instead of 32.
    const Case cases[] = {
        {"", 0},
        {"a", 16},
        {std::string(15, 'x'), 16},
        {std::string(16, 'x'), 16},  // a whole block gets no padding block
        {std::string(17, 'x'), 32},
        {"Zo\xC3\xAB \xE2\x9C\x93 caf\xC3\xA9 ok", 32},  // 17 characters, 21 UTF-8 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        const std::vector<uint8_t> cipher = AESEncryptUtil::Encrypt(c.text);
        EXPECT_EQ(cipher.size(), c.cipherLength);
        EXPECT_EQ(AESEncryptUtil::Decrypt(cipher), c.text);
        // The overload that reads the static settings must produce the same bytes as the one given
        // them explicitly.
        EXPECT_EQ(cipher, AESEncryptUtil::Encrypt(c.text, kKey, kVector));
    }
}

TEST_F(AesEncryptUtilTest, DecryptCutsAtTheFirstNulAfterTheFirstCharacter) {
    // The explicit length 5 keeps the bytes after the NUL; without it the string would end at "ab"
    // and the test would prove nothing.
    const std::string withNul("ab\0cd", 5);
    EXPECT_EQ(AESEncryptUtil::Decrypt(AESEncryptUtil::Encrypt(withNul)), "ab");
    // A text that begins with NUL is returned whole, padding and all.
    const std::string leadingNul("\0xy", 3);
    // Three bytes of text plus 13 bytes of zero padding make up the 16-byte block.
    EXPECT_EQ(AESEncryptUtil::Decrypt(AESEncryptUtil::Encrypt(leadingNul)), leadingNul + std::string(13, '\0'));
}

TEST_F(AesEncryptUtilTest, DecryptsKnownCipherTexts) {
    // Made with: openssl enc -aes-128-cbc -K <hex of the key> -iv <hex of the vector> -nopad on zero-padded input.
    struct Case {
        const char* base64;
        const char* text;
    };
    const Case cases[] = {
        {"OTt77rBnYpT4HiEjIxD2Pg==", "abc"},
        {"fenIkgcbEggdLksgBuzOXw==", "abcdefghijklmnop"},
        {"bUFfQBq77XJrDwEEgx6wNbAtwSiSfMSO3Hrwig8DMw8=", "{\"uid\":\"10086\",\"nick\":\"Tavi\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<uint8_t> cipher = Base64EncodeUtil::Base64DecodeBytes(c.base64);
        EXPECT_EQ(AESEncryptUtil::Decrypt(cipher), c.text);
        EXPECT_EQ(Base64EncodeUtil::Base64EncodeString(AESEncryptUtil::Encrypt(c.text)), c.base64);
    }
}

TEST_F(AesEncryptUtilTest, DecryptBase64MatchesTheTwoStepsAcrossSlicesAndBlanks) {
    std::string document;
    // More than 200000 bytes encode to over 266000 base64 characters, which puts positions 100001
    // and 150000, used below, well inside the text.
    for (int i = 0; document.size() < 200000; ++i) {
        document += "{\"id\":" + std::to_string(i) + ",\"name\":\"N\xC3\xADvel\"},";
    }
    const std::string base64 = Base64EncodeUtil::Base64EncodeString(AESEncryptUtil::Encrypt(document));
    EXPECT_EQ(AESEncryptUtil::DecryptBase64(base64), document);
    // A blank deep inside sends the rest through the one-character decoder.
    std::string withBlanks = base64;
    // 100001 is 4 * 25000 + 1, so the line break falls inside a group of four characters and not
    // between two groups.
    withBlanks.insert(100001, "\r\n");
    withBlanks += "\n";
    EXPECT_EQ(AESEncryptUtil::DecryptBase64(withBlanks), document);
    EXPECT_EQ(AESEncryptUtil::DecryptBase64("OTt77rBnYpT4HiEjIxD2Pg==", kKey, kVector), "abc");
    EXPECT_EQ(AESEncryptUtil::DecryptBase64(""), "");

    std::string badCharacter = base64;
    badCharacter[150000] = '*';
    EXPECT_THROW(AESEncryptUtil::DecryptBase64(badCharacter), runtime::FormatException);
    EXPECT_THROW(AESEncryptUtil::DecryptBase64("YWJj"), CryptographicException);  // 3 bytes: not a whole block
    EXPECT_THROW(AESEncryptUtil::DecryptBase64("OTt77rBnYpT4HiEjIxD2Pg==", "short", kVector),
                 runtime::ArgumentException);
}

TEST_F(AesEncryptUtilTest, BadLengthsAndKeysThrowCatchableErrors) {
    // 15 and 17 lie on either side of one block, so both a short block and a trailing extra byte
    // are refused.
    EXPECT_THROW(AESEncryptUtil::Decrypt(std::vector<uint8_t>(15)), CryptographicException);
    EXPECT_THROW(AESEncryptUtil::Decrypt(std::vector<uint8_t>(17)), CryptographicException);
    EXPECT_THROW(AESEncryptUtil::Encrypt("abc", "short", kVector), runtime::ArgumentException);
    EXPECT_THROW(AESEncryptUtil::Encrypt("abc", kKey, "short"), runtime::ArgumentException);
    EXPECT_THROW(AESEncryptUtil::Decrypt(std::vector<uint8_t>(16), kKey, "short"), runtime::ArgumentException);
    // Undoes SetUp's key so that the overload reading the settings meets an empty one.
    EncryptConst::AES_Key.clear();
    EXPECT_THROW(AESEncryptUtil::Encrypt("abc"), runtime::ArgumentException);
}

TEST_F(AesEncryptUtilTest, WrongKeyGivesValidTextNotGarbageBytes) {
    const std::vector<uint8_t> cipher = AESEncryptUtil::Encrypt("{\"a\":1}");
    const std::string text = AESEncryptUtil::Decrypt(cipher, "0000000000000000", kVector);
    EXPECT_NE(text, "{\"a\":1}");
    // Ill-formed UTF-8 is replaced, so the text can be logged and parsed (and then rejected) safely.
    for (size_t i = 0; i < text.size(); ++i) {
        // The byte 0xFF cannot occur in well-formed UTF-8, so finding it would mean raw decrypted
        // bytes had reached the caller.
        EXPECT_NE(static_cast<unsigned char>(text[i]), 0xFF);
    }
}

}  // namespace
