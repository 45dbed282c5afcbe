/*
 * Exercises the RSA, DES and XOR helpers through round trips, fixed expectations and inputs they
 * must refuse. The RSA tests first generate a key pair as XML text and pass those strings on to
 * Encrypt and Decrypt. The DES test compares with a known ciphertext and then walks lengths around
 * the 8-byte block. The XOR test reads the key back out of a zeroed buffer.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Exceptions.h"
#include "services/codec/Base64EncodeUtil.h"
#include "services/codec/CryptographicException.h"
#include "services/codec/DESEncryptUtil.h"
#include "services/codec/RSAEncryptUtil.h"
#include "services/codec/XorEncryptUtil.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(CodecCipher, RsaRoundTripsThroughXmlKeys) {
    std::string privateKey, publicKey;
    RSAEncryptUtil::GenerateKey(privateKey, publicKey);
    EXPECT_EQ(publicKey.rfind("<RSAKeyValue><Modulus>", 0), 0u);
    // AQAB is Base64 for the bytes 01 00 01, the exponent 65537. The closing tag right after it
    // shows that no private element follows.
    EXPECT_NE(publicKey.find("<Exponent>AQAB</Exponent></RSAKeyValue>"), std::string::npos);
    EXPECT_EQ(publicKey.find("<D>"), std::string::npos);
    for (const char* element : {"<P>", "<Q>", "<DP>", "<DQ>", "<InverseQ>", "<D>"}) {
        EXPECT_NE(privateKey.find(element), std::string::npos) << element;
    }
    const std::vector<uint8_t> message = Bytes("redeem 12 cards");
    const std::vector<uint8_t> cipher = RSAEncryptUtil::Encrypt(message, publicKey);
    EXPECT_EQ(cipher.size(), 128u);  // 1024-bit modulus
    EXPECT_EQ(RSAEncryptUtil::Decrypt(cipher, privateKey), message);
}

TEST(CodecCipher, RsaErrorsReachTheCaller) {
    std::string privateKey, publicKey;
    RSAEncryptUtil::GenerateKey(privateKey, publicKey);
    EXPECT_THROW(RSAEncryptUtil::Encrypt(Bytes("x"), "<Key/>"), CryptographicException);
    EXPECT_THROW(RSAEncryptUtil::Encrypt(Bytes("x"), "<RSAKeyValue><Modulus>!!</Modulus></RSAKeyValue>"),
                 CryptographicException);
    // The public key lacks the private exponent, so it cannot decrypt even a block of the right
    // size.
    EXPECT_THROW(RSAEncryptUtil::Decrypt(std::vector<uint8_t>(128, 1), publicKey), CryptographicException);
    // 200 bytes cannot fit under a 128-byte modulus in one block.
    EXPECT_THROW(RSAEncryptUtil::Encrypt(std::vector<uint8_t>(200, 1), publicKey), CryptographicException);
    // Here both key and block size are right, so the refusal has to come from what the block
    // decrypts to.
    EXPECT_THROW(RSAEncryptUtil::Decrypt(std::vector<uint8_t>(128, 1), privateKey), CryptographicException);
}

TEST(CodecCipher, DesCbcWithPkcs7Padding) {
    // Bytes takes the length from the terminating zero, so the key literal must not contain a zero
    // byte. The same 8 bytes also serve as the initialization vector below.
    const std::vector<uint8_t> key = Bytes("\x01\x02\x03\x04\x05\x06\x07\x08");
    // openssl enc -des-cbc -provider legacy -K 0102030405060708 -iv 0102030405060708 of "hello\n"
    const std::vector<uint8_t> known = {0x1c, 0xe8, 0x1f, 0xb5, 0xa3, 0xe4, 0xd1, 0x18};
    EXPECT_EQ(DESEncryptUtil::Encrypt(Bytes("hello\n"), key, key), known);
    EXPECT_EQ(DESEncryptUtil::Decrypt(known, key, key), Bytes("hello\n"));
    for (size_t length : {0u, 7u, 8u, 9u}) {
        const std::vector<uint8_t> plain(length, 0x41);
        const std::vector<uint8_t> cipher = DESEncryptUtil::Encrypt(plain, key, key);
        // Padding adds 1 to 8 bytes, so a full block grows by another one: 0 and 7 give 8 bytes, 8
        // and 9 give 16.
        EXPECT_EQ(cipher.size(), (length / 8 + 1) * 8);
        EXPECT_EQ(DESEncryptUtil::Decrypt(cipher, key, key), plain);
    }
    EXPECT_THROW(DESEncryptUtil::Encrypt(Bytes("x"), Bytes("short"), key), runtime::ArgumentException);
    EXPECT_THROW(DESEncryptUtil::Decrypt(std::vector<uint8_t>(7), key, key), CryptographicException);
    // One whole block passes the length check that stops the 7-byte input, but its decrypted end
    // is not valid padding.
    EXPECT_THROW(DESEncryptUtil::Decrypt(std::vector<uint8_t>(8), key, key), CryptographicException);
}

TEST(CodecCipher, XorUndoesItselfAndWrapsTheKeyAfterTwelveBytes) {
    // Zero XOR a key byte is that key byte, so the buffer shows which one was used at each
    // position. Length 25 is two passes of 12 plus the start of a third.
    std::vector<uint8_t> bytes(25, 0);
    XorEncryptUtil::Encrypt(bytes);
    EXPECT_EQ(bytes[0], XorEncryptUtil::key[0]);
    EXPECT_EQ(bytes[12], XorEncryptUtil::key[0]);  // the 13th byte meets the first key byte again
    EXPECT_EQ(bytes[24], XorEncryptUtil::key[0]);
    EXPECT_EQ(XorEncryptUtil::Decrypt(bytes), std::vector<uint8_t>(25, 0));

    std::vector<uint8_t> text = Bytes("level 12 passed");
    // Encrypt overwrites its argument, so the comparison needs a separate copy.
    std::vector<uint8_t> scrambled = text;
    XorEncryptUtil::Encrypt(scrambled);
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(XorEncryptUtil::DecryptString(scrambled), "level 12 passed");

    std::vector<uint8_t> empty;
    EXPECT_TRUE(XorEncryptUtil::Encrypt(empty).empty());
}

}  // namespace
