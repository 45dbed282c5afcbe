/*
 * Scans byte by byte, so a non-ASCII letter counts as illegal from its first byte.
 */
#include "services/text/TextUtil.h"

bool TextUtil::IsIllegalText(const std::string& text) {
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!digit && !letter)
            return true;
    }
    return false;
}
