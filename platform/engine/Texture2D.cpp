/*
 * Makes textures from encoded image bytes without decoding any pixels: only the width and height
 * are read, from the PNG or JPEG header. FromImageBytes tries the PNG reader first, then the JPEG
 * one, and returns null when neither finds a usable size. Both readers give width first, height
 * second.
 */
#include "platform/engine/Texture2D.h"

#include <optional>
#include <utility>

namespace engine {

namespace {

// Does no bounds check: callers make sure that at + count lies within b. The cast to uint8_t keeps
// a negative char from sign-extending over the higher bytes. Bytes 0x01 0x2C give 1 * 256 + 44 =
// 300.
uint32_t BigEndian(const std::string& b, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value = (value << 8) | static_cast<uint8_t>(b[at + i]);
    return value;
}

std::optional<std::pair<uint32_t, uint32_t>> PngSize(const std::string& b) {
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    if (b.size() < 24 || b.compare(0, 8, signature) != 0 || b.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    return std::make_pair(BigEndian(b, 16, 4), BigEndian(b, 20, 4));
}

// Walks the segments up to the first start-of-frame marker, whose header holds the size.
std::optional<std::pair<uint32_t, uint32_t>> JpegSize(const std::string& b) {
    if (b.size() < 4 || static_cast<uint8_t>(b[0]) != 0xFF || static_cast<uint8_t>(b[1]) != 0xD8)
        return std::nullopt;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<uint8_t>(b[at]) != 0xFF)
            return std::nullopt;
        const uint8_t marker = static_cast<uint8_t>(b[at + 1]);
        // Extra 0xFF bytes may pad a marker, so move one byte and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt;
        const uint32_t length = BigEndian(b, at + 2, 2);
        if (length < 2)
            return std::nullopt;
        // C4, C8 and CC fall inside the range but do not start a frame.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (at + 9 > b.size())
                return std::nullopt;
            // JPEG stores the height before the width, hence the swapped offsets.
            return std::make_pair(BigEndian(b, at + 7, 2), BigEndian(b, at + 5, 2));
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::FromImageBytes(std::string bytes) {
    std::optional<std::pair<uint32_t, uint32_t>> size = PngSize(bytes);
    if (!size)
        size = JpegSize(bytes);
    // The upper bound keeps the casts to int32_t below from turning negative.
    if (!size || size->first == 0 || size->second == 0 || size->first > 0x7FFFFFFF || size->second > 0x7FFFFFFF)
        return nullptr;
    return std::make_shared<Texture2D>(static_cast<int32_t>(size->first), static_cast<int32_t>(size->second),
                                       std::move(bytes));
}

std::shared_ptr<TextureSprite> TextureSprite::Create(std::shared_ptr<Texture2D> texture, SpriteRect rect, Vector2 pivot,
                                                     float pixelsPerUnit) {
    if (!texture)
        return nullptr;
    return std::make_shared<TextureSprite>(std::string(), std::move(texture), rect, pivot, pixelsPerUnit);
}

}  // namespace engine
