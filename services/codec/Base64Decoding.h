#pragma once
// The Base64 decoder behind Base64EncodeUtil, in two steps so that a caller can decode into its own buffer a
// slice at a time: whole 32-character blocks of alphabet characters (vector code where the processor has AVX2),
// then the rest one character at a time, which skips blanks and checks the padding.
#include <cstddef>
#include <cstdint>

namespace codec_detail {

// Room the decoded bytes of `chars` characters may take, with the spare bytes the block step writes past them.
constexpr size_t Base64DecodedCapacity(size_t chars) {
    return chars / 4 * 3 + 3 + 8;
}

// Decodes whole blocks from `in` while at least 32 characters remain before `end` and the block holds only
// alphabet characters; advances `in` past what it decoded and returns the number of bytes written.
size_t Base64DecodeBlocks(const uint8_t*& in, const uint8_t* end, uint8_t* out);

// Decodes everything from `in` to `end`, which must start on a 4-character group boundary; throws
// runtime::FormatException for bad characters, padding or length. Returns the number of bytes written.
size_t Base64DecodeTail(const uint8_t* in, const uint8_t* end, uint8_t* out);

}  // namespace codec_detail
