#pragma once
// zlib streams (RFC 1950: header, deflate data, Adler-32 trailer) of bytes and of Base64 text.
//
// Inflating stops with runtime::IOException when the stream is damaged or cut short, and when the inflated data
// would grow past Max_Inflated_Size: the game settings arrive from outside in this form, and a small hostile
// stream could otherwise inflate until memory runs out. Any thread may call.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class ZlibHelper {
public:
    // The size in bytes of the copy buffer.
    static constexpr int Zlib_Buffer_Size = 10000;
    // The largest inflated result accepted.
    static constexpr size_t Max_Inflated_Size = size_t{8} << 20;

    // Copies the input to the output in chunks of Zlib_Buffer_Size until the input ends, then flushes.
    static void CopyStream(std::istream& input, std::ostream& output);

    // `level` is 0 (store) to 9 (best), or -1 for zlib's default; anything else throws
    // runtime::ArgumentOutOfRangeException.
    static std::vector<uint8_t> CompressBytes(const std::vector<uint8_t>& bytes, int level);
    static std::vector<uint8_t> DeCompressBytes(const uint8_t* bytes, size_t length);
    static std::vector<uint8_t> DeCompressBytes(const std::vector<uint8_t>& bytes) {
        return DeCompressBytes(bytes.data(), bytes.size());
    }
    // UTF-8 bytes of the text, compressed, as Base64 text.
    static std::string CompressString(std::string_view text, int level);
    // Base64 text decoded (runtime::FormatException when it is not Base64), inflated and read as UTF-8.
    static std::string DecompressString(std::string_view base64);
    // The bytes read as UTF-8 text; no decompression.
    static std::string GetStringByGZIPData(const std::vector<uint8_t>& bytes);
};
