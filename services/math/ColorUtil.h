#pragma once
// Colours from and to hexadecimal text.
#include <string>

#include "platform/engine/Color.h"

class ColorUtil {
public:
    // "#RRGGBB" (opaque) or "#RRGGBBAA", either letter case; the short forms "#RGB" and "#RGBA" stand for doubled
    // digits. A text that does not parse logs an error and leaves `color` unchanged.
    static void HtmlParseColor(const std::string& htmlStr, engine::Color& color);
    // The first eight characters as RRGGBBAA, each pair a hexadecimal byte (blanks around it allowed) over 255.
    // A pair that is not hexadecimal throws runtime::FormatException, a text shorter than eight characters
    // runtime::ArgumentOutOfRangeException.
    static engine::Color HexToColor(const std::string& hex);
    // Eight uppercase hexadecimal digits RRGGBBAA of the channels times 255, rounded half to even.
    static std::string ColorToHex(const engine::Color& color);
};
