/*
 * Runs zlib over whole byte arrays and wraps the result for text. Both directions share one
 * pattern: feed a slice of input when the last one is used up, let zlib fill a fixed chunk, append
 * what it produced, and repeat until zlib reports the end of the stream. The string methods chain
 * these with the UTF-8 and Base64 helpers, so exceptions from any stage reach the caller.
 */
#include "services/codec/ZlibHelper.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include <zlib.h>

#include "platform/runtime/Exceptions.h"
#include "services/codec/Base64EncodeUtil.h"
#include "services/codec/EncodeConst.h"

namespace {

// zlib takes uInt lengths; input is fed in slices no longer than this.
constexpr size_t kMaxFeed = size_t{1} << 30;

// Ends the zlib stream on every way out.
template <int (*End)(z_streamp)>
struct StreamGuard {
    // Create the guard only after a successful init, since End must match an initialised stream;
    // it then also runs when an exception leaves the function.
    z_stream& stream;
    ~StreamGuard() { End(&stream); }
};

std::string ZlibErrorText(const z_stream& stream, int code) {
    // zlib fills msg for some errors only; zError supplies a general text for the rest.
    return stream.msg != nullptr ? stream.msg : zError(code);
}

}  // namespace

void ZlibHelper::CopyStream(std::istream& input, std::ostream& output) {
    char buffer[Zlib_Buffer_Size];
    while (true) {
        input.read(buffer, Zlib_Buffer_Size);
        // A short last read puts the stream in a failed state but still delivers bytes, so the
        // count decides. An input of 25000 bytes gives 10000, 10000, 5000 and then 0, which ends
        // the loop.
        const std::streamsize count = input.gcount();
        if (count <= 0) {
            break;
        }
        output.write(buffer, count);
    }
    output.flush();
}

std::vector<uint8_t> ZlibHelper::CompressBytes(const std::vector<uint8_t>& bytes, int level) {
    if (level < -1 || level > 9) {
        throw runtime::ArgumentOutOfRangeException("level must be -1 or 0 to 9");
    }
    z_stream stream{};
    if (deflateInit(&stream, level) != Z_OK) {
        throw runtime::IOException("zlib compression could not start");
    }
    StreamGuard<deflateEnd> guard{stream};
    std::vector<uint8_t> out;
    uint8_t chunk[Zlib_Buffer_Size];
    size_t fed = 0;
    int code = Z_OK;
    do {
        if (stream.avail_in == 0 && fed < bytes.size()) {
            const size_t slice = std::min(kMaxFeed, bytes.size() - fed);
            stream.next_in = const_cast<Bytef*>(bytes.data() + fed);
            stream.avail_in = static_cast<uInt>(slice);
            fed += slice;
        }
        // Z_FINISH is passed once the last slice has been handed over and on each call after that.
        // Empty input starts with it and still yields a complete stream.
        const int flush = fed == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_out = chunk;
        stream.avail_out = Zlib_Buffer_Size;
        code = deflate(&stream, flush);
        if (code == Z_STREAM_ERROR) {
            throw runtime::IOException("zlib compression failed: " + ZlibErrorText(stream, code));
        }
        // Only the filled part of the chunk is kept: with avail_out at 9000, 1000 bytes are
        // appended.
        out.insert(out.end(), chunk, chunk + (Zlib_Buffer_Size - stream.avail_out));
    } while (code != Z_STREAM_END);
    return out;
}

std::vector<uint8_t> ZlibHelper::DeCompressBytes(const uint8_t* bytes, size_t length) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        throw runtime::IOException("zlib inflation could not start");
    }
    StreamGuard<inflateEnd> guard{stream};
    std::vector<uint8_t> out;
    uint8_t chunk[Zlib_Buffer_Size];
    size_t fed = 0;
    while (true) {
        if (stream.avail_in == 0 && fed < length) {
            const size_t slice = std::min(kMaxFeed, length - fed);
            stream.next_in = const_cast<Bytef*>(bytes + fed);
            stream.avail_in = static_cast<uInt>(slice);
            fed += slice;
        }
        stream.next_out = chunk;
        stream.avail_out = Zlib_Buffer_Size;
        const int code = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = Zlib_Buffer_Size - stream.avail_out;
        // Tested before appending, so the result never passes the limit of 8388608 bytes; exactly
        // that many are accepted.
        if (out.size() + produced > Max_Inflated_Size) {
            throw runtime::IOException("zlib stream inflates to more than " + std::to_string(Max_Inflated_Size) +
                                       " bytes");
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (code == Z_STREAM_END) {
            return out;
        }
        // The chunk was just emptied, so lack of progress means lack of input. With nothing left
        // to feed, the stream ended early; empty input ends here too.
        if (code == Z_BUF_ERROR && stream.avail_in == 0 && fed == length) {
            throw runtime::IOException("zlib stream is cut short");
        }
        // A stream that asks for a preset dictionary also lands here, as none is supplied.
        if (code != Z_OK && code != Z_BUF_ERROR) {
            throw runtime::IOException("zlib stream is damaged: " + ZlibErrorText(stream, code));
        }
    }
}

std::string ZlibHelper::CompressString(std::string_view text, int level) {
    return Base64EncodeUtil::Base64EncodeString(CompressBytes(EncodeConst::UTF8.GetBytes(text), level));
}

std::string ZlibHelper::DecompressString(std::string_view base64) {
    return EncodeConst::UTF8.GetString(DeCompressBytes(Base64EncodeUtil::Base64DecodeBytes(base64)));
}

std::string ZlibHelper::GetStringByGZIPData(const std::vector<uint8_t>& bytes) {
    return EncodeConst::UTF8.GetString(bytes);
}
