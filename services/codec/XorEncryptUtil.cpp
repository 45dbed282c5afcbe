/*
 * XOR with the same byte twice restores it, so one pass both scrambles and restores an array.
 */
#include "services/codec/XorEncryptUtil.h"

#include "services/codec/EncodeConst.h"

const std::array<uint8_t, 12> XorEncryptUtil::key = {0x5A, 0x3C, 0x96, 0x0F, 0xE1, 0x72,
                                                     0x2B, 0xC8, 0x44, 0x9D, 0x17, 0xB6};

std::vector<uint8_t>& XorEncryptUtil::Encrypt(std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The key repeats: byte 12 meets key[0] again and byte 13 meets key[1].
        bytes[i] ^= key[i % key.size()];
    }
    return bytes;
}

std::string XorEncryptUtil::EncryptString(std::vector<uint8_t>& bytes) {
    return EncodeConst::UTF8.GetString(Encrypt(bytes));
}
