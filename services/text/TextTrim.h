#pragma once
// Trimming of white space: the ASCII blanks and the Unicode space separators, in UTF-8.
#include <string_view>

class TextTrim {
public:
    // The length in bytes of the white-space character at the start of `text`, or 0 when it starts otherwise.
    static size_t LeadingSpaceLength(std::string_view text);
    // The length in bytes of the white-space character at the end of `text`, or 0 when it ends otherwise.
    static size_t TrailingSpaceLength(std::string_view text);

    static std::string_view Trim(std::string_view text);
};
