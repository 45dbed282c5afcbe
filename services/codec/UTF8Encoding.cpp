/*
 * Checks bytes for well-formed UTF-8 and replaces the ill-formed parts with U+FFFD. IsValid takes
 * 32-byte blocks where the processor has AVX2, and otherwise skips ASCII and steps through one
 * sequence at a time. Sanitize asks it first and rebuilds the text only when it is invalid. The
 * block check answers just yes or no, so SequenceLength finds where the errors are, and both must
 * agree on what is valid.
 */
#include "services/codec/UTF8Encoding.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define GLIMWICK_UTF8_AVX2 1
#endif

namespace {

// Length of the well-formed sequence starting at `p` (at most `left` bytes available), or, when it is
// ill-formed, minus the length of its maximal valid prefix (at least 1), which becomes one U+FFFD.
int SequenceLength(const uint8_t* p, size_t left) {
    const uint8_t lead = p[0];
    if (lead < 0x80) {
        return 1;
    }
    int need;
    // The narrower ranges below shut out overlong forms (after E0 and F0), surrogates (after ED)
    // and values above 10FFFF (after F4).
    uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        if (lead == 0xE0) {
            lo = 0xA0;
        } else if (lead == 0xED) {
            hi = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0) {
            lo = 0x90;
        } else if (lead == 0xF4) {
            hi = 0x8F;
        }
    } else {
        // 80 to C1 and F5 to FF cannot start a sequence, so each such byte is replaced by itself.
        return -1;
    }
    // For E2 82 41, 82 passes and 41 fails at i = 2, so the result is -2: one replacement covers
    // E2 82, and 41 is read again as a start. Input that ends after E2 82 gives -2 too.
    for (int i = 1; i <= need; ++i) {
        if (static_cast<size_t>(i) >= left) {
            return -i;
        }
        const uint8_t b = p[i];
        const bool ok = i == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
        if (!ok) {
            return -i;
        }
    }
    return need + 1;
}

#ifdef GLIMWICK_UTF8_AVX2
// The AVX2 functions below may run only when this is true; elsewhere their instructions would
// fault. The processor is asked once.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Validation 32 bytes at a time by nibble lookups (Keiser and Lemire, "Validating UTF-8 in less than one
// instruction per byte", 2021). Each byte pair (previous byte, byte) is classified by three tables whose bits
// mark the errors a pair can show; the bits that survive the AND of the three are errors, except that the third
// and fourth bytes of long sequences must show exactly the "two continuations" bit.
namespace lookup {
constexpr uint8_t TooShort = 1 << 0;
constexpr uint8_t TooLong = 1 << 1;
constexpr uint8_t Overlong3 = 1 << 2;
constexpr uint8_t TooLarge = 1 << 3;
constexpr uint8_t Surrogate = 1 << 4;
constexpr uint8_t Overlong2 = 1 << 5;
constexpr uint8_t TooLarge1000 = 1 << 6;
// Sharing a bit is harmless: both errors concern an F lead followed by 80 to 8F, and both only
// mean invalid.
constexpr uint8_t Overlong4 = 1 << 6;
constexpr uint8_t TwoConts = 1 << 7;
// These three errors do not depend on the previous byte's low nibble, so every entry of byte1Low
// has to let them through.
constexpr uint8_t Carry = TooShort | TooLong | TwoConts;
}  // namespace lookup

// The shuffle looks up within each 128-bit half separately, so both halves need a copy of the
// table.
__attribute__((target("avx2"))) inline __m256i Table(const uint8_t (&t)[16]) {
    const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
    return _mm256_broadcastsi128_si256(half);
}

// Gives, for each position, the byte n places earlier; for n = 1, position 0 receives byte 31 of
// the previous block. The alignment works per 128-bit half, so joined first puts the preceding 16
// bytes next to each half.
__attribute__((target("avx2"))) inline __m256i Previous(__m256i input, __m256i previousInput, int n) {
    const __m256i joined = _mm256_permute2x128_si256(previousInput, input, 0x21);
    switch (n) {
        case 1:
            return _mm256_alignr_epi8(input, joined, 15);
        case 2:
            return _mm256_alignr_epi8(input, joined, 14);
        default:
            return _mm256_alignr_epi8(input, joined, 13);
    }
}

// The first row stays constant during a check. The second passes from block to block, and error
// only ever gains bits.
struct Utf8Check {
    __m256i byte1High, byte1Low, byte2High, nibble, high, thirdByte, fourthByte, incompleteLimit;
    __m256i error, previousInput, previousIncomplete;
};

__attribute__((target("avx2"))) void CheckBlock(Utf8Check& c, __m256i input) {
    if (_mm256_movemask_epi8(input) == 0) {
        // In an all-ASCII block the only possible error is a sequence left open by the block
        // before. previousIncomplete may keep its value, since anything set in it is now in error
        // for good.
        c.error = _mm256_or_si256(c.error, c.previousIncomplete);
    } else {
        const __m256i previous1 = Previous(input, c.previousInput, 1);
        // There is no shift by single bytes; the 16-bit shift drags in bits of the neighbouring
        // byte, which the nibble mask removes.
        const __m256i b1High =
            _mm256_shuffle_epi8(c.byte1High, _mm256_and_si256(_mm256_srli_epi16(previous1, 4), c.nibble));
        const __m256i b1Low = _mm256_shuffle_epi8(c.byte1Low, _mm256_and_si256(previous1, c.nibble));
        const __m256i b2High =
            _mm256_shuffle_epi8(c.byte2High, _mm256_and_si256(_mm256_srli_epi16(input, 4), c.nibble));
        // For C3 A9 the three entries share no bit, so the pair is fine. For C3 41 TooShort is in
        // all of them and survives.
        const __m256i special = _mm256_and_si256(_mm256_and_si256(b1High, b1Low), b2High);
        const __m256i previous2 = Previous(input, c.previousInput, 2);
        const __m256i previous3 = Previous(input, c.previousInput, 3);
        // Subtracting 60 leaves the top bit set only from E0 up, and subtracting 70 only from F0
        // up, so the bit marks places that must hold a third or fourth byte. In E2 82 AC, AC is
        // marked here and also shows TwoConts in special; the XOR cancels them. A missing or
        // surplus continuation leaves the bit standing.
        const __m256i mustContinue = _mm256_and_si256(
            _mm256_or_si256(_mm256_subs_epu8(previous2, c.thirdByte), _mm256_subs_epu8(previous3, c.fourthByte)),
            c.high);
        c.error = _mm256_or_si256(c.error, _mm256_xor_si256(mustContinue, special));
        c.previousIncomplete = _mm256_subs_epu8(input, c.incompleteLimit);
    }
    c.previousInput = input;
}

__attribute__((target("avx2"))) bool IsValidAvx2(const uint8_t* bytes, size_t length) {
    using namespace lookup;
    // Indexed by the previous byte's high nibble: 0 to 7 is ASCII, 8 to B a continuation, C to F a
    // lead.
    static constexpr uint8_t byte1High[16] = {TooLong,
                                              TooLong,
                                              TooLong,
                                              TooLong,
                                              TooLong,
                                              TooLong,
                                              TooLong,
                                              TooLong,
                                              TwoConts,
                                              TwoConts,
                                              TwoConts,
                                              TwoConts,
                                              TooShort | Overlong2,
                                              TooShort,
                                              TooShort | Overlong3 | Surrogate,
                                              TooShort | TooLarge | TooLarge1000 | Overlong4};
    // Indexed by the previous byte's low nibble, which singles out leads with special limits, such
    // as ED at index 13.
    static constexpr uint8_t byte1Low[16] = {Carry | Overlong3 | Overlong2 | Overlong4,
                                             Carry | Overlong2,
                                             Carry,
                                             Carry,
                                             Carry | TooLarge,
                                             Carry | TooLarge | TooLarge1000,
                                             Carry | TooLarge | TooLarge1000,
                                             Carry | TooLarge | TooLarge1000,
                                             Carry | TooLarge | TooLarge1000,
                                             Carry | TooLarge | TooLarge1000,
                                             Carry | TooLarge | TooLarge1000,
                                             Carry | TooLarge | TooLarge1000,
                                             Carry | TooLarge | TooLarge1000,
                                             Carry | TooLarge | TooLarge1000 | Surrogate,
                                             Carry | TooLarge | TooLarge1000,
                                             Carry | TooLarge | TooLarge1000};
    // Indexed by the current byte's high nibble. Only 8 to B are continuations, with separate
    // entries because the second-byte limits fall at 90 and A0.
    static constexpr uint8_t byte2High[16] = {TooShort,
                                              TooShort,
                                              TooShort,
                                              TooShort,
                                              TooShort,
                                              TooShort,
                                              TooShort,
                                              TooShort,
                                              TooLong | Overlong2 | TwoConts | Overlong3 | TooLarge1000 | Overlong4,
                                              TooLong | Overlong2 | TwoConts | Overlong3 | TooLarge,
                                              TooLong | Overlong2 | TwoConts | Surrogate | TooLarge,
                                              TooLong | Overlong2 | TwoConts | Surrogate | TooLarge,
                                              TooShort,
                                              TooShort,
                                              TooShort,
                                              TooShort};
    Utf8Check c;
    c.byte1High = Table(byte1High);
    c.byte1Low = Table(byte1Low);
    c.byte2High = Table(byte2High);
    c.nibble = _mm256_set1_epi8(0x0F);
    c.high = _mm256_set1_epi8(static_cast<char>(0x80));
    c.thirdByte = _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80));
    c.fourthByte = _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80));
    // Flags a block whose last bytes start a sequence that needs more bytes than are left in it.
    c.incompleteLimit = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                         -1, -1, -1, -1, -1, -1, -1, -1, -1, static_cast<char>(0xF0 - 1),
                                         static_cast<char>(0xE0 - 1), static_cast<char>(0xC0 - 1));
    c.error = _mm256_setzero_si256();
    // Zero stands for ASCII before the start, so a continuation as the very first byte shows
    // TooLong.
    c.previousInput = _mm256_setzero_si256();
    c.previousIncomplete = _mm256_setzero_si256();
    size_t i = 0;
    for (; i + 32 <= length; i += 32) {
        CheckBlock(c, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i)));
    }
    if (i < length) {
        // The zero padding reads as ASCII, so a sequence cut off by the end of the input is
        // reported as an error.
        alignas(32) uint8_t tail[32] = {};
        std::memcpy(tail, bytes + i, length - i);
        CheckBlock(c, _mm256_load_si256(reinterpret_cast<const __m256i*>(tail)));
    }
    // When the length is a multiple of 32 no tail follows, and a sequence open at the end shows
    // only in previousIncomplete.
    const __m256i error = _mm256_or_si256(c.error, c.previousIncomplete);
    return _mm256_testz_si256(error, error) != 0;
}
#endif

// Skips the leading run of ASCII bytes eight at a time.
size_t AsciiPrefix(const uint8_t* bytes, size_t length) {
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        // The copy allows any alignment. The mask tests the top bit of all eight bytes, and the
        // loop below then finds the exact position.
        std::memcpy(&word, bytes + i, 8);
        if (word & 0x8080808080808080ULL) {
            break;
        }
    }
    while (i < length && bytes[i] < 0x80) {
        ++i;
    }
    return i;
}

}  // namespace

std::vector<uint8_t> UTF8Encoding::GetBytes(std::string_view text) const {
    // The text is taken as UTF-8 already and copied without a check.
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> UTF8Encoding::GetPreamble() const {
    if (!emitIdentifier_) {
        return {};
    }
    return {0xEF, 0xBB, 0xBF};
}

bool UTF8Encoding::IsValid(const uint8_t* bytes, size_t length) {
#ifdef GLIMWICK_UTF8_AVX2
    if (length >= 32 && HasAvx2()) {
        return IsValidAvx2(bytes, length);
    }
#endif
    size_t i = 0;
    while (i < length) {
        i += AsciiPrefix(bytes + i, length - i);
        if (i == length) {
            break;
        }
        const int n = SequenceLength(bytes + i, length - i);
        if (n < 0) {
            return false;
        }
        i += static_cast<size_t>(n);
    }
    return true;
}

std::string UTF8Encoding::GetString(const uint8_t* bytes, size_t length) const {
    // A leading EF BB BF is valid UTF-8 and stays in the text.
    std::string text(reinterpret_cast<const char*>(bytes), length);
    Sanitize(text);
    return text;
}

void UTF8Encoding::Sanitize(std::string& text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    if (IsValid(bytes, text.size())) {
        return;
    }
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    // A single bad byte grows to three: 41 FF 42 becomes 41 EF BF BD 42. Each replacement adds at
    // most two bytes, so the spare 16 cover eight of them before the string must grow.
    out.reserve(text.size() + 16);
    size_t i = 0;
    while (i < text.size()) {
        const int n = SequenceLength(bytes + i, text.size() - i);
        if (n > 0) {
            out.append(text, i, static_cast<size_t>(n));
            i += static_cast<size_t>(n);
        } else {
            out.append(kReplacement, 3);
            i += static_cast<size_t>(-n);
        }
    }
    // The result is built apart because bytes points into text, which must not change before this
    // swap.
    text.swap(out);
}
