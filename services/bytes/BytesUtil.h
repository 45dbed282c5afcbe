#pragma once
// Byte arrays: joining them, UTF-8 text, and their hexadecimal ("00 0F FF") and decimal ("7 200") text forms.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/codec/UTF8Encoding.h"

class BytesUtil {
public:
    static inline const UTF8Encoding TextEncode{false};

    static std::vector<uint8_t> Concat(const std::vector<uint8_t>& bytes1, const std::vector<uint8_t>& bytes2);
    static std::vector<uint8_t> String2Bytes(std::string_view str);
    // Ill-formed sequences decode as U+FFFD.
    static std::string Bytes2String(const std::vector<uint8_t>& bytes);

    // Each byte as two uppercase hexadecimal digits, separated by single blanks.
    static std::string GetHexDesc(const std::vector<uint8_t>& bytes);
    // Each blank-separated item read as a hexadecimal number (at most 8 digits, "0x" allowed) and kept as its low
    // 8 bits. An empty item (two blanks in a row) or a non-number throws runtime::FormatException, a number wider
    // than 32 bits runtime::OverflowException. The empty text gives no bytes.
    static std::vector<uint8_t> GetBytesByHexDesc(std::string_view desc);
    // Each byte in decimal, separated by single blanks.
    static std::string GetByteDesc(const std::vector<uint8_t>& bytes);
    // Each blank-separated item read as a decimal int and kept as its low 8 bits; errors as GetBytesByHexDesc.
    static std::vector<uint8_t> GetBytesByByteDesc(std::string_view desc);
};
