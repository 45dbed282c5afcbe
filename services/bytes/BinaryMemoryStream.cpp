/*
 * Reads and writes bytes in memory at a moving position, with numbers in little-endian order and
 * strings as a 16-bit byte count followed by UTF-8. The typed calls go through Read and Write,
 * which advance the position. The buffer can be larger than the content, so length_ marks where
 * the data ends.
 */
#include "services/bytes/BinaryMemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/runtime/Exceptions.h"
#include "services/codec/UTF8Encoding.h"

BinaryMemoryStream::BinaryMemoryStream(std::vector<uint8_t> buffer)
    : buffer_(std::move(buffer)), length_(buffer_.size()), expandable_(false) {}

std::vector<uint8_t> BinaryMemoryStream::ToArray() const {
    return std::vector<uint8_t>(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(length_));
}

size_t BinaryMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    int64_t base = 0;
    if (origin == SeekOrigin::Current)
        base = static_cast<int64_t>(position_);
    else if (origin == SeekOrigin::End)
        base = static_cast<int64_t>(length_);
    // base is never negative, so neither test can overflow. From position 4, an offset of -4 gives
    // 0 and -5 throws; a position past the end is allowed.
    if ((offset < 0 && offset < -base) || (offset > 0 && offset > std::numeric_limits<int64_t>::max() - base))
        throw runtime::IOException("An attempt was made to move the position before the beginning of the stream.");
    position_ = static_cast<size_t>(base + offset);
    return position_;
}

size_t BinaryMemoryStream::Read(uint8_t* destination, size_t count) {
    if (position_ >= length_)
        return 0;
    const size_t available = std::min(count, length_ - position_);
    std::memcpy(destination, buffer_.data() + position_, available);
    position_ += available;
    return available;
}

void BinaryMemoryStream::Write(const uint8_t* source, size_t count) {
    // Returning here keeps an empty write past the end from lengthening the stream.
    if (count == 0)
        return;
    if (count > std::numeric_limits<size_t>::max() - position_)
        throw runtime::IOException("Stream was too long.");
    const size_t end = position_ + count;
    // Overwriting existing bytes works on a fixed stream too. When growing, a 256-byte buffer and
    // a write ending at 310 give a 512-byte buffer and a length of 310.
    if (end > length_) {
        if (!expandable_)
            throw runtime::InvalidOperationException("Memory stream is not expandable.");
        // Doubling keeps a run of small writes linear; the spare bytes are zero, so a position beyond the end
        // leaves zeros in the gap.
        if (end > buffer_.size())
            buffer_.resize(std::max(end, std::max<size_t>(256, buffer_.size() * 2)));
        length_ = end;
    }
    std::memcpy(buffer_.data() + position_, source, count);
    position_ = end;
}

void BinaryMemoryStream::WriteByteArray(const std::vector<uint8_t>& value) {
    Write(value.data(), value.size());
}

void BinaryMemoryStream::CombineByteArray(const std::vector<uint8_t>& value1, const std::vector<uint8_t>& value2) {
    WriteByteArray(value1);
    WriteByteArray(value2);
}

void BinaryMemoryStream::WriteLittleEndianSlow(uint64_t value, size_t width) {
    uint8_t bytes[8];
    // width must not exceed 8. The value 0x1234 with width 2 is stored as 34 12.
    for (size_t i = 0; i < width; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    Write(bytes, width);
}

// Bytes missing at the end read as 0.
uint64_t BinaryMemoryStream::ReadLittleEndianSlow(size_t width) {
    uint8_t bytes[8] = {};
    Read(bytes, width);
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return value;
}

// With 5 bytes left on a fixed stream, "abc" fits behind its 2-byte count, while "abcd" throws
// before anything is written.
void BinaryMemoryStream::WriteUTF8String(std::string_view str) {
    // Ill-formed sequences are written as U+FFFD, as the encoder writes them, so a reader always gets valid text.
    std::string sanitized;
    // Comes before the size test because replacements can lengthen the text. The sanitized string
    // is declared outside the block since str views it until the last write.
    if (!UTF8Encoding::IsValid(reinterpret_cast<const uint8_t*>(str.data()), str.size())) {
        sanitized = std::string(str);
        UTF8Encoding::Sanitize(sanitized);
        str = sanitized;
    }
    if (str.size() > std::numeric_limits<uint16_t>::max())
        throw runtime::InvalidCastException("String out of range");
    // On a stream of fixed size the count is not written without the bytes behind it.
    if (!expandable_ && (position_ > length_ || length_ - position_ < 2 + str.size()))
        throw runtime::InvalidOperationException("Memory stream is not expandable.");
    WriteUShort(static_cast<uint16_t>(str.size()));
    Write(reinterpret_cast<const uint8_t*>(str.data()), str.size());
}

std::string BinaryMemoryStream::ReadUTF8String() {
    const uint16_t count = ReadUShort();
    std::vector<uint8_t> bytes(count);
    // If the data ends early the rest stays zero: a count of 5 with 3 bytes left hands GetString
    // those 3 bytes and two zeros.
    Read(bytes.data(), count);
    return UTF8Encoding(false).GetString(bytes);
}
