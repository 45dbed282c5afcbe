#pragma once
// Base64 with the standard alphabet of RFC 4648, "=" padding and no line breaks. Decoding is strict: blanks
// (space, tab, CR, LF) are skipped as the platform's decoder skips them, but any other character outside the
// alphabet, a length that is not a multiple of 4, or padding anywhere but at the end throws
// runtime::FormatException. The text forms convert through UTF-8 (no byte-order mark is written; a decoded one
// stays in the text); ill-formed decoded UTF-8 becomes U+FFFD.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/codec/UTF8Encoding.h"

class Base64EncodeUtil {
public:
    static std::string Base64Encode(std::string_view text);
    static std::string Base64Encode(const UTF8Encoding& encoding, std::string_view text);
    static std::string Base64Decode(std::string_view base64);
    static std::string Base64Decode(const UTF8Encoding& encoding, std::string_view base64);
    static std::string Base64EncodeUTF8NoBOM(std::string_view text);
    static std::string Base64DecodeUTF8NoBOM(std::string_view base64);

    static std::string Base64EncodeString(const uint8_t* bytes, size_t length);
    static std::string Base64EncodeString(const std::vector<uint8_t>& bytes) {
        return Base64EncodeString(bytes.data(), bytes.size());
    }
    static std::vector<uint8_t> Base64DecodeBytes(std::string_view base64);
};
