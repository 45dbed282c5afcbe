/*
 * Packs messages into binary frames and unpacks them again. Encode enciphers the JSON first and
 * then puts the length byte and random filler before it; Decode uses that byte to skip the filler,
 * without checking it against the type or package name. Encode advances the shared generator,
 * which is why only Decode is const.
 */
#include "tools/devserver/DevFrameCodec.h"

#include <stdexcept>

#include "services/codec/AESEncryptUtil.h"

namespace devserver {

namespace {

constexpr std::string_view kFillerAlphabet = "0123456789qwertyuiopasdfghjklzxcvbnm";

// The length the client counts: UTF-16 code units of the text.
size_t Utf16Length(const std::string& text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the UTF-8 sequence length. A four-byte character counts as two
        // units, a surrogate pair, and shorter ones as one.
        const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

}  // namespace

DevFrameCodec::DevFrameCodec(std::string key, std::string vector, std::string packageName)
    : key_(std::move(key)),
      vector_(std::move(vector)),
      packageName_(std::move(packageName)),
      random_(std::random_device{}()) {}

std::string DevFrameCodec::Encode(const std::string& type, const std::string& json) {
    const std::vector<uint8_t> cipher = AESEncryptUtil::Encrypt(json, key_, vector_);
    // The remainder fits one byte: lengths 250 and 10 give 260, so 4 filler characters.
    const size_t filler = (Utf16Length(type) + Utf16Length(packageName_)) % 256;
    std::string frame;
    frame.reserve(1 + filler + cipher.size());
    frame.push_back(static_cast<char>(filler));
    std::uniform_int_distribution<size_t> pick(0, kFillerAlphabet.size() - 1);
    for (size_t i = 0; i < filler; ++i)
        frame.push_back(kFillerAlphabet[pick(random_)]);
    frame.append(cipher.begin(), cipher.end());
    return frame;
}

std::string DevFrameCodec::Decode(const std::string& frame) const {
    if (frame.empty())
        throw std::runtime_error("empty binary frame");
    const size_t filler = static_cast<unsigned char>(frame[0]);
    // With byte 0 at 5, at least 6 bytes are needed; exactly 6 leaves an empty cipher.
    if (filler + 1 > frame.size())
        throw std::runtime_error("binary frame shorter than its filler");
    const size_t cipherLength = frame.size() - filler - 1;
    if (cipherLength % 16 != 0)
        throw std::runtime_error("binary frame cipher is not whole AES blocks");
    return AESEncryptUtil::Decrypt(reinterpret_cast<const uint8_t*>(frame.data()) + filler + 1, cipherLength, key_,
                                   vector_);
}

}  // namespace devserver
