#pragma once
// RSA with PKCS #1 v1.5 padding and keys in the XML key-value form: a root element RSAKeyValue with Modulus and
// Exponent for a public key, plus P, Q, DP, DQ, InverseQ and D for a private key, each the Base64 of an unsigned
// big-endian number. A key text that cannot be read, data too long for the modulus or a bad padding throws
// CryptographicException. Any thread may call.
#include <cstdint>
#include <string>
#include <vector>

class RSAEncryptUtil {
public:
    // A new 1024-bit key pair as XML texts.
    static void GenerateKey(std::string& privateKey, std::string& publicKey);
    static std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& bytes, const std::string& publicKey);
    static std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& bytes, const std::string& privateKey);
};
