#pragma once
// AES in CBC mode with zero padding, the cipher of the stored caches, the configuration text and the binary
// server frames. The last partial block is filled with zero bytes; a text whose UTF-8 length is a multiple of 16
// gets no padding block, and an empty text gives no bytes. Decryption reads the result as UTF-8 and cuts it
// before the first NUL when one stands after the first character, which removes the padding.
//
// Errors reach the caller: a key that is not 16, 24 or 32 bytes or a vector that is not 16 bytes throws
// runtime::ArgumentException; a cipher text whose length is not a multiple of 16 throws CryptographicException.
// Every call makes its own cipher context, so any thread may call.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class AESEncryptUtil {
public:
    static std::vector<uint8_t> Encrypt(std::string_view text, std::string_view key, std::string_view vector);
    // With EncryptConst.AES_Key and EncryptConst.AES_IVector.
    static std::vector<uint8_t> Encrypt(std::string_view text);

    static std::string Decrypt(const uint8_t* bytes, size_t length, std::string_view key, std::string_view vector);
    static std::string Decrypt(const std::vector<uint8_t>& bytes, std::string_view key, std::string_view vector) {
        return Decrypt(bytes.data(), bytes.size(), key, vector);
    }
    // With EncryptConst.AES_Key and EncryptConst.AES_IVector.
    static std::string Decrypt(const uint8_t* bytes, size_t length);
    static std::string Decrypt(const std::vector<uint8_t>& bytes) { return Decrypt(bytes.data(), bytes.size()); }

    // Decrypt(Base64EncodeUtil::Base64DecodeBytes(base64)) with the same results and errors, decoded in one
    // buffer a slice at a time while the slice is still in the cache: the form of the stored caches and the
    // configuration document.
    static std::string DecryptBase64(std::string_view base64, std::string_view key, std::string_view vector);
    // With EncryptConst.AES_Key and EncryptConst.AES_IVector.
    static std::string DecryptBase64(std::string_view base64);
};
