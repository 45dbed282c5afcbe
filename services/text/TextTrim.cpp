/*
 * Trim peels white space off a view one UTF-8 character at a time, first at the front and then at
 * the back, asking the two length methods how many bytes to drop. Nothing is copied, so the result
 * points into the caller's storage and lives no longer than it.
 */
#include "services/text/TextTrim.h"

namespace {

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Decodes the UTF-8 character of `length` bytes at `p`; an ill-formed sequence decodes to a non-space.
char32_t Decode(const unsigned char* p, size_t length) {
    switch (length) {
        case 1:
            // A lone byte from 0x80 up is no character, so a stray 0x85 or 0xA0 is not mistaken
            // for the space with that code.
            return p[0] < 0x80 ? p[0] : 0xFFFD;
        case 2:
            return ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
        case 3:
            return ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
        default:
            return 0xFFFD;
    }
}

size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

}  // namespace

size_t TextTrim::LeadingSpaceLength(std::string_view text) {
    if (text.empty())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t length = SequenceLength(p[0]);
    // A sequence cut off by the end of the text is no space, and Decode must not read past the
    // end.
    if (length > text.size())
        return 0;
    return IsWhiteSpace(Decode(p, length)) ? length : 0;
}

size_t TextTrim::TrailingSpaceLength(std::string_view text) {
    // White space is at most three bytes long in UTF-8; find where the last character starts.
    for (size_t length = 1; length <= 3 && length <= text.size(); ++length) {
        const auto* p = reinterpret_cast<const unsigned char*>(text.data() + text.size() - length);
        // Continuation bytes are stepped over until the lead byte turns up: for U+3000, bytes E3
        // 80 80, that happens at length 3.
        if ((p[0] & 0xC0) == 0x80)
            continue;
        if (SequenceLength(p[0]) != length)
            return 0;
        return IsWhiteSpace(Decode(p, length)) ? length : 0;
    }
    return 0;
}

std::string_view TextTrim::Trim(std::string_view text) {
    while (size_t n = LeadingSpaceLength(text))
        text.remove_prefix(n);
    while (size_t n = TrailingSpaceLength(text))
        text.remove_suffix(n);
    return text;
}
