/*
 * Converts between engine::Color and hexadecimal text. Both readers rest on HexValue, which
 * returns a digit's value or -1, and divide each channel byte by 255; ColorToHex goes the other
 * way. The readers differ in how they fail: the HTML one logs and keeps the caller's colour, the
 * eight-character one throws. Nothing is kept between calls.
 */
#include "services/math/ColorUtil.h"

#include <cstdint>
#include <optional>

#include "framework/log/LogUtil.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Math.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<engine::Color> ParseHtml(const std::string& text) {
    if (text.size() < 2 || text[0] != '#')
        return std::nullopt;
    const std::string digits = text.substr(1);
    // Checking every digit here lets the loops below use HexValue without ever meeting its -1.
    for (char c : digits) {
        if (HexValue(c) < 0)
            return std::nullopt;
    }
    // Alpha starts at 255 and is overwritten only by the forms that carry it, so "#RRGGBB" and
    // "#RGB" come out opaque.
    uint8_t channels[4] = {0, 0, 0, 255};
    if (digits.size() == 6 || digits.size() == 8) {
        for (size_t i = 0; i < digits.size() / 2; ++i) {
            channels[i] = static_cast<uint8_t>(HexValue(digits[2 * i]) * 16 + HexValue(digits[2 * i + 1]));
        }
    } else if (digits.size() == 3 || digits.size() == 4) {
        // A digit d stands for the pair dd, which is d * 16 + d = d * 17: "F" gives 255, "8" gives
        // 136.
        for (size_t i = 0; i < digits.size(); ++i)
            channels[i] = static_cast<uint8_t>(HexValue(digits[i]) * 17);
    } else {
        return std::nullopt;
    }
    return engine::Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// One byte of hexadecimal text, blanks at both ends allowed.
uint8_t ParseHexByte(const std::string& pair) {
    size_t begin = 0, end = pair.size();
    while (begin < end && IsBlank(pair[begin]))
        ++begin;
    while (end > begin && IsBlank(pair[end - 1]))
        --end;
    // A pair made only of blanks is refused here; the loop below would otherwise turn it into 0.
    if (begin == end)
        throw runtime::FormatException("Input string was not in a correct format.");
    int value = 0;
    for (size_t i = begin; i < end; ++i) {
        const int digit = HexValue(pair[i]);
        if (digit < 0)
            throw runtime::FormatException("Input string was not in a correct format.");
        value = value * 16 + digit;
    }
    // HexToColor passes at most two characters, so the value stays within 255 and the cast loses
    // nothing.
    return static_cast<uint8_t>(value);
}

}  // namespace

void ColorUtil::HtmlParseColor(const std::string& htmlStr, engine::Color& color) {
    if (const auto parsed = ParseHtml(htmlStr)) {
        color = *parsed;
        return;
    }
    LogUtil::LogErrorFormat("[ColorConst]Parse Html String Fairly: {0}", htmlStr);
}

engine::Color ColorUtil::HexToColor(const std::string& hex) {
    // Checked before any substr call, which would throw a different exception for a start beyond
    // the end. Characters after the eighth are ignored.
    if (hex.size() < 8) {
        throw runtime::ArgumentOutOfRangeException("HexToColor needs eight hexadecimal characters: " + hex);
    }
    return engine::Color(ParseHexByte(hex.substr(0, 2)) / 255.0f, ParseHexByte(hex.substr(2, 2)) / 255.0f,
                         ParseHexByte(hex.substr(4, 2)) / 255.0f, ParseHexByte(hex.substr(6, 2)) / 255.0f);
}

std::string ColorUtil::ColorToHex(const engine::Color& color) {
    return runtime::Format("{0:X2}{1:X2}{2:X2}{3:X2}", runtime::RoundToInt(color.r * 255.0f),
                           runtime::RoundToInt(color.g * 255.0f), runtime::RoundToInt(color.b * 255.0f),
                           runtime::RoundToInt(color.a * 255.0f));
}
