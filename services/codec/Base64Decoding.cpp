/*
 * Turns Base64 characters into bytes in two steps that share one input position. The block step
 * takes as many clean 32-character blocks as it can and moves `in` past them; the tail step then
 * decodes what is left, and it alone judges blanks, padding, bad characters and length. Callers
 * run the block step first and pass its advanced `in` to the tail, writing behind the bytes
 * already produced. Where the block step cannot run, the tail does all the work with the same
 * result.
 */
#include "services/codec/Base64Decoding.h"

#include <array>

#include "platform/runtime/Exceptions.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define GLIMWICK_BASE64_AVX2 1
#endif

namespace codec_detail {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The markers are negative so that a single `v >= 0` test separates alphabet values (0 to 63) from
// everything else.
constexpr int8_t kInvalid = -1;
constexpr int8_t kBlank = -2;
constexpr int8_t kPad = -3;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    // Every byte starts as invalid, including those from 128 up, so any byte can index the table
    // without a range check.
    for (auto& v : table) {
        v = kInvalid;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    table[' '] = table['\t'] = table['\r'] = table['\n'] = kBlank;
    table['='] = kPad;
    return table;
}

constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

[[noreturn]] void ThrowBadCharacter() {
    throw runtime::FormatException(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
        "characters, or an illegal character among the padding characters.");
}

[[noreturn]] void ThrowBadLength() {
    throw runtime::FormatException("Invalid length for a Base-64 char array or string.");
}

#ifdef GLIMWICK_BASE64_AVX2
// Decodes whole 32-character blocks of alphabet characters (24 bytes each) with AVX2 and stops before the first
// block that holds anything else (blanks, padding, bad characters), which the scalar decoder then handles.
// Classification and translation use nibble lookup tables; `out` must have 8 bytes of room past the decoded data.
__attribute__((target("avx2"))) size_t DecodeBlocksAvx2(const uint8_t*& in, const uint8_t* end, uint8_t* out) {
    // Each character picks one entry by its low nibble here and one by its high nibble in lutHi; a
    // common bit marks it as bad. "=" is 0x3D: 0x1B and 0x02 share bit 0x02, so it is refused,
    // while "+" (0x2B) gives 0x1A and 0x01, which share none.
    const __m256i lutLo = _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B,
                                           0x1B, 0x1B, 0x1A, 0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                           0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m256i lutHi = _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10,
                                           0x10, 0x10, 0x10, 0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10,
                                           0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    const __m256i lutRoll = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 19, 4,
                                             -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i slash = _mm256_set1_epi8(0x2F);
    const __m256i mergePairs = _mm256_set1_epi32(0x01400140);
    const __m256i mergeQuads = _mm256_set1_epi32(0x00011000);
    const __m256i gather = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4,
                                            10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m256i pack = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
    uint8_t* start = out;
    while (end - in >= 32) {
        const __m256i chars = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
        const __m256i hi = _mm256_and_si256(_mm256_srli_epi32(chars, 4), nibble);
        const __m256i lo = _mm256_and_si256(chars, nibble);
        const __m256i bad = _mm256_and_si256(_mm256_shuffle_epi8(lutLo, lo), _mm256_shuffle_epi8(lutHi, hi));
        // Leaves before anything of this block is written or consumed, so the tail sees the whole
        // block again.
        if (!_mm256_testz_si256(bad, bad)) {
            break;
        }
        // The offset to add is chosen by high nibble: "A" is 65 - 65 = 0, "a" is 97 - 71 = 26, "0"
        // is 48 + 4 = 52. "+" and "/" share nibble 2, so the compare, which yields -1 for "/",
        // moves it to entry 1: 47 + 16 = 63.
        const __m256i roll = _mm256_shuffle_epi8(lutRoll, _mm256_add_epi8(_mm256_cmpeq_epi8(chars, slash), hi));
        const __m256i sextets = _mm256_add_epi8(chars, roll);
        // Joins four 6-bit values into 24 bits, first as a * 64 + b, then as ab * 4096 + cd.
        // "TWFu" is 19, 22, 5, 46, giving 1238 and 366, then 0x4D616E, the bytes of "Man".
        const __m256i words = _mm256_madd_epi16(_mm256_maddubs_epi16(sextets, mergePairs), mergeQuads);
        // The shuffle puts each group's three bytes in output order within its 128-bit half; the
        // permute then closes the 4-byte gap between the halves, leaving 24 data bytes followed by
        // 8 zeros.
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(words, gather), pack);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bytes);
        in += 32;
        // The store wrote 32 bytes but only 24 count, so the next block overwrites the 8 zeros.
        out += 24;
    }
    return static_cast<size_t>(out - start);
}

// DecodeBlocksAvx2 may run only after this answers true: it is compiled for AVX2 whatever the
// build targets, and a processor without it would fault.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Decodes from `in` to `end` one character at a time, skipping blanks and checking the padding at the end.
// It starts on a group boundary: the block decoder only consumes whole groups.
size_t DecodeScalar(const uint8_t* in, const uint8_t* end, uint8_t* out) {
    uint8_t* start = out;
    uint32_t accumulator = 0;
    int inGroup = 0;
    int padding = 0;
    for (; in != end; ++in) {
        const int8_t v = kDecode[*in];
        if (v >= 0) {
            // Only blanks and further padding may follow a "=", so two padded texts joined
            // together are refused.
            if (padding != 0) {
                ThrowBadCharacter();
            }
            accumulator = (accumulator << 6) | static_cast<uint32_t>(v);
            if (++inGroup == 4) {
                out[0] = static_cast<uint8_t>(accumulator >> 16);
                out[1] = static_cast<uint8_t>(accumulator >> 8);
                out[2] = static_cast<uint8_t>(accumulator);
                out += 3;
                accumulator = 0;
                inGroup = 0;
            }
        } else if (v == kBlank) {
            continue;
        } else if (v == kPad) {
            // "xx==" or "xxx=": padding only completes a group of two or three characters.
            ++padding;
            // With two characters in the group, a third "=" makes 2 + 3 = 5 and is refused; a "="
            // after a complete group finds inGroup at 0 and is refused too.
            if (inGroup + padding > 4 || inGroup < 2) {
                ThrowBadCharacter();
            }
        } else {
            ThrowBadCharacter();
        }
    }
    if (padding != 0) {
        // Catches padding that stops short, such as "TQ=", where 2 + 1 is 3.
        if (inGroup + padding != 4) {
            ThrowBadLength();
        }
        // Two characters hold 12 bits, so 4 are dropped for one byte; three hold 18, so 2 are
        // dropped for two bytes. "TWE=" gives 77 and 97, "Ma".
        if (inGroup == 2) {
            *out++ = static_cast<uint8_t>(accumulator >> 4);
        } else {
            *out++ = static_cast<uint8_t>(accumulator >> 10);
            *out++ = static_cast<uint8_t>(accumulator >> 2);
        }
    } else if (inGroup != 0) {
        // Padding is required: "TWE" without its "=" ends here.
        ThrowBadLength();
    }
    return static_cast<size_t>(out - start);
}

}  // namespace

size_t Base64DecodeBlocks(const uint8_t*& in, const uint8_t* end, uint8_t* out) {
#ifdef GLIMWICK_BASE64_AVX2
    if (HasAvx2()) {
        return DecodeBlocksAvx2(in, end, out);
    }
#endif
    (void)in;
    (void)end;
    (void)out;
    // Nothing is consumed and `in` stays put, so the tail decodes the text from its start.
    return 0;
}

size_t Base64DecodeTail(const uint8_t* in, const uint8_t* end, uint8_t* out) {
    return DecodeScalar(in, end, out);
}

}  // namespace codec_detail
