/*
 * Converts between bytes and Base64 text, with the text forms layered on the byte forms. Encoding
 * goes from text through the encoding's GetBytes to Base64EncodeString; decoding goes through
 * Base64DecodeBytes to the encoding's GetString. The overloads without an encoding only choose a
 * constant from EncodeConst.
 */
#include "services/codec/Base64EncodeUtil.h"

#include "services/codec/Base64Decoding.h"
#include "services/codec/EncodeConst.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string Base64EncodeUtil::Base64EncodeString(const uint8_t* bytes, size_t length) {
    // Four characters for each started group of three bytes: 5 bytes give 7 / 3 * 4 = 8, and none
    // give an empty text. Filling with "=" up front means the tail below never has to write
    // padding.
    std::string text((length + 2) / 3 * 4, '=');
    char* out = text.data();
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out[0] = kAlphabet[group >> 18];
        out[1] = kAlphabet[(group >> 12) & 63];
        out[2] = kAlphabet[(group >> 6) & 63];
        out[3] = kAlphabet[group & 63];
        out += 4;
    }
    if (i < length) {
        const bool two = i + 1 < length;
        // Missing bytes count as zero bits. "Ma" gives 0x4D6100, so the three characters written
        // are "TWE" and the prefilled "=" stays.
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (two ? uint32_t{bytes[i + 1]} << 8 : 0);
        out[0] = kAlphabet[group >> 18];
        out[1] = kAlphabet[(group >> 12) & 63];
        if (two) {
            out[2] = kAlphabet[(group >> 6) & 63];
        }
    }
    return text;
}

std::vector<uint8_t> Base64EncodeUtil::Base64DecodeBytes(std::string_view base64) {
    const auto* in = reinterpret_cast<const uint8_t*>(base64.data());
    const uint8_t* end = in + base64.size();
    std::vector<uint8_t> bytes(codec_detail::Base64DecodedCapacity(base64.size()));
    // Moves `in` forward by whole groups only, which is what lets the tail start on a group
    // boundary.
    size_t written = codec_detail::Base64DecodeBlocks(in, end, bytes.data());
    written += codec_detail::Base64DecodeTail(in, end, bytes.data() + written);
    // The buffer was sized with spare room for the block step's wide writes; this cuts it to the
    // real bytes.
    bytes.resize(written);
    return bytes;
}

std::string Base64EncodeUtil::Base64Encode(std::string_view text) {
    return Base64Encode(EncodeConst::UTF8, text);
}

std::string Base64EncodeUtil::Base64Encode(const UTF8Encoding& encoding, std::string_view text) {
    const std::vector<uint8_t> bytes = encoding.GetBytes(text);
    return Base64EncodeString(bytes);
}

std::string Base64EncodeUtil::Base64Decode(std::string_view base64) {
    return Base64Decode(EncodeConst::UTF8, base64);
}

std::string Base64EncodeUtil::Base64Decode(const UTF8Encoding& encoding, std::string_view base64) {
    return encoding.GetString(Base64DecodeBytes(base64));
}

std::string Base64EncodeUtil::Base64EncodeUTF8NoBOM(std::string_view text) {
    return Base64Encode(EncodeConst::UTF8_NoBOM, text);
}

std::string Base64EncodeUtil::Base64DecodeUTF8NoBOM(std::string_view base64) {
    return Base64Decode(EncodeConst::UTF8_NoBOM, base64);
}
