#pragma once
// UTF-16 views of UTF-8 text: the original counts and cuts text in UTF-16 code units, so a character outside
// the Basic Multilingual Plane (an emoji) counts 2 and the others 1. A malformed UTF-8 byte counts as one unit,
// standing for U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace runtime {

// The number of UTF-16 code units of `text` (the original's string.Length).
size_t Utf16Length(std::string_view text);

// The original's Substring(start, length) in UTF-16 units. Throws runtime::ArgumentOutOfRangeException when the
// range does not lie within the text. A cut through the middle of a surrogate pair leaves U+FFFD for the half.
std::string Utf16Substring(std::string_view text, size_t start, size_t length);
std::string Utf16Substring(std::string_view text, size_t start);

std::u16string ToUtf16(std::string_view text);
// Lone surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace runtime
