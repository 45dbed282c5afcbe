#pragma once
// A fixed-key XOR scrambler: byte i is combined with key[i mod 12]. It hides bytes from a casual look and is no
// cipher. The operations change the caller's array in place, which must not be shared while they run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class XorEncryptUtil {
public:
    static const std::array<uint8_t, 12> key;

    static std::vector<uint8_t>& Encrypt(std::vector<uint8_t>& bytes);
    static std::vector<uint8_t>& Decrypt(std::vector<uint8_t>& bytes) { return Encrypt(bytes); }
    // Encrypt (or Decrypt), then the changed bytes read as UTF-8 text.
    static std::string EncryptString(std::vector<uint8_t>& bytes);
    static std::string DecryptString(std::vector<uint8_t>& bytes) { return EncryptString(bytes); }
};
