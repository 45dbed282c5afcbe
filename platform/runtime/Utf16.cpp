/*
 * Measures, cuts and converts UTF-8 text by UTF-16 code units. One decoder drives the measuring,
 * cutting and UTF-16 conversion, so they agree on how many units a malformed sequence takes, and
 * one encoder writes the code points that cannot simply be copied from the input. Positions are
 * found by walking from the start of the text, so the cost grows with its length.
 */
#include "platform/runtime/Utf16.h"

#include <cstdint>

#include "platform/runtime/Exceptions.h"

namespace runtime {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `i` and advances past it; a malformed sequence yields U+FFFD for its first byte.
char32_t Decode(std::string_view text, size_t& i) {
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(text[at]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length;
    char32_t cp;
    // The smallest code point that needs this many bytes; a lower result is an overlong form, such
    // as C0 80 for zero, and is refused below.
    char32_t min;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        // A stray continuation byte or a lead of F8 and above cannot start a sequence.
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text; this check keeps the loop below from reading past
    // it.
    if (i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const uint8_t next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the bytes after it are decoded afresh: E2 82 41
            // gives two replacements and then "A".
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Besides overlong forms, this refuses values above the Unicode range and surrogates, which
    // UTF-8 may not carry.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(length);
    return cp;
}

// Appends the code point in one to four bytes without validating it; callers pass the replacement,
// a joined surrogate pair or a unit that is not a surrogate.
void Encode(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    size_t i = 0;
    while (i < text.size()) {
        // ASCII is counted here without calling the decoder.
        if (static_cast<uint8_t>(text[i]) < 0x80) {
            ++i;
            ++units;
            continue;
        }
        units += Decode(text, i) >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::string Utf16Substring(std::string_view text, size_t start, size_t length) {
    const size_t total = Utf16Length(text);
    if (start > total)
        throw ArgumentOutOfRangeException("startIndex cannot be larger than length of string.");
    // Subtracting from the total cannot wrap after the check above, whereas start + length could
    // for a huge length.
    if (length > total - start)
        throw ArgumentOutOfRangeException("Index and length must refer to a location within the string.");
    const size_t end = start + length;
    std::string out;
    size_t unit = 0;
    size_t i = 0;
    while (i < text.size() && unit < end) {
        const size_t at = i;
        const char32_t cp = Decode(text, i);
        if (cp >= 0x10000) {
            // Two units; a range holding only one of them keeps a replacement for that half.
            const bool first = unit >= start;
            // For "a", an emoji and "b", start 2 and length 1 select only the emoji's second unit:
            // the emoji begins at unit 1, so first is false and second is true.
            const bool second = unit + 1 >= start && unit + 1 < end;
            if (first && second) {
                out.append(text.substr(at, i - at));
            } else if (first || second) {
                Encode(out, kReplacement);
            }
            unit += 2;
        } else {
            if (unit >= start) {
                // A malformed byte decodes to the replacement too, so it is written out encoded
                // rather than copied, which keeps the result valid UTF-8.
                if (cp == kReplacement) {
                    Encode(out, kReplacement);
                } else {
                    out.append(text.substr(at, i - at));
                }
            }
            ++unit;
        }
    }
    return out;
}

std::string Utf16Substring(std::string_view text, size_t start) {
    const size_t total = Utf16Length(text);
    if (start > total)
        throw ArgumentOutOfRangeException("startIndex cannot be larger than length of string.");
    return Utf16Substring(text, start, total - start);
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: a sequence of one to three bytes yields one unit and one of four bytes
    // yields two.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char32_t cp = Decode(text, i);
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600; its upper bits give D83D and its low ten bits DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    // Only a starting size, since a unit can need up to three bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high surrogate counts as a pair only with a low one right after it; otherwise it falls
        // to the next branch and becomes a replacement.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            Encode(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // The low surrogate has been used, so the loop must not see it again.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            Encode(out, kReplacement);
        } else {
            Encode(out, unit);
        }
    }
    return out;
}

}  // namespace runtime
