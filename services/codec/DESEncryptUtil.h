#pragma once
// DES in CBC mode with PKCS #7 padding, an 8-byte key and an 8-byte vector. A key or vector of another size
// throws runtime::ArgumentException; a cipher text that is not whole blocks or whose padding is bad throws
// CryptographicException. Any thread may call.
#include <cstdint>
#include <vector>

class DESEncryptUtil {
public:
    static std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& key,
                                        const std::vector<uint8_t>& vector);
    static std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& key,
                                        const std::vector<uint8_t>& vector);
};
