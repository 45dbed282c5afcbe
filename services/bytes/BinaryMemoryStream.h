#pragma once
// An in-memory byte stream with a position, and typed little-endian reads and writes on it.
//
//   BinaryMemoryStream stream;
//   stream.WriteInt(1);              // 01 00 00 00
//   stream.WriteUTF8String("hé");    // 03 00 68 C3 A9: a ushort byte count, then the UTF-8 bytes
//   stream.SetPosition(0);
//   stream.ReadInt();                // 1
//
// Numbers take their natural width (short 2, int and float 4, long and double 8 bytes), floats in IEEE 754 form,
// a bool one byte (true only for 1). A read past the end takes the bytes that are there and zeros for the rest.
// A stream made over given bytes keeps their size: a write beyond it throws runtime::InvalidOperationException
// and writes nothing.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class BinaryMemoryStream {
public:
    enum class SeekOrigin { Begin, Current, End };

    // Empty and growable.
    BinaryMemoryStream() = default;
    // Over the given bytes, at position 0, of fixed size.
    explicit BinaryMemoryStream(std::vector<uint8_t> buffer);

    size_t Length() const { return length_; }
    size_t Position() const { return position_; }
    void SetPosition(size_t position) { position_ = position; }
    size_t Seek(int64_t offset, SeekOrigin origin);
    // A copy of the stream's bytes.
    std::vector<uint8_t> ToArray() const;

    // Copies up to `count` bytes from the position on and returns how many there were.
    size_t Read(uint8_t* destination, size_t count);
    void Write(const uint8_t* source, size_t count);

    void WriteByteArray(const std::vector<uint8_t>& value);
    void CombineByteArray(const std::vector<uint8_t>& value1, const std::vector<uint8_t>& value2);

    // The typed operations are inline: a stream is mostly written and read a number at a time.
    void WriteShort(int16_t value) { WriteLittleEndian<2>(static_cast<uint16_t>(value)); }
    void WriteUShort(uint16_t value) { WriteLittleEndian<2>(value); }
    void WriteInt(int32_t value) { WriteLittleEndian<4>(static_cast<uint32_t>(value)); }
    void WriteUInt(uint32_t value) { WriteLittleEndian<4>(value); }
    void WriteLong(int64_t value) { WriteLittleEndian<8>(static_cast<uint64_t>(value)); }
    void WriteULong(uint64_t value) { WriteLittleEndian<8>(value); }
    void WriteFloat(float value) { WriteLittleEndian<4>(std::bit_cast<uint32_t>(value)); }
    void WriteDouble(double value) { WriteLittleEndian<8>(std::bit_cast<uint64_t>(value)); }
    void WriteBool(bool value) { WriteLittleEndian<1>(value ? 1 : 0); }
    // Throws runtime::InvalidCastException "String out of range", writing nothing, when the UTF-8 form has 65536
    // bytes or more.
    void WriteUTF8String(std::string_view str);

    int16_t ReadShort() { return static_cast<int16_t>(ReadLittleEndian<2>()); }
    uint16_t ReadUShort() { return static_cast<uint16_t>(ReadLittleEndian<2>()); }
    int32_t ReadInt() { return static_cast<int32_t>(ReadLittleEndian<4>()); }
    uint32_t ReadUInt() { return static_cast<uint32_t>(ReadLittleEndian<4>()); }
    int64_t ReadLong() { return static_cast<int64_t>(ReadLittleEndian<8>()); }
    uint64_t ReadULong() { return ReadLittleEndian<8>(); }
    float ReadFloat() { return std::bit_cast<float>(static_cast<uint32_t>(ReadLittleEndian<4>())); }
    double ReadDouble() { return std::bit_cast<double>(ReadLittleEndian<8>()); }
    // True only for the byte 1.
    bool ReadBool() { return ReadLittleEndian<1>() == 1; }
    // The counted bytes decoded as UTF-8 (ill-formed sequences as U+FFFD); counted bytes past the end read as NUL.
    std::string ReadUTF8String();

private:
    // Within the buffer's bytes (spare capacity included, of which a fixed stream has none) the bytes are stored
    // in place; anything else goes through Write, which grows or refuses.
    template <size_t Width>
    void WriteLittleEndian(uint64_t value) {
        uint8_t* at = Reserve(Width);
        if (at == nullptr) {
            WriteLittleEndianSlow(value, Width);
            return;
        }
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(at, &value, Width);
        } else {
            for (size_t i = 0; i < Width; ++i)
                at[i] = static_cast<uint8_t>(value >> (8 * i));
        }
    }
    template <size_t Width>
    uint64_t ReadLittleEndian() {
        if (position_ > length_ || Width > length_ - position_)
            return ReadLittleEndianSlow(Width);
        uint64_t value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, buffer_.data() + position_, Width);
        } else {
            for (size_t i = 0; i < Width; ++i)
                value |= static_cast<uint64_t>(buffer_[position_ + i]) << (8 * i);
        }
        position_ += Width;
        return value;
    }
    // Where `count` bytes at the position go, the position and length moved past them; null when they do not fit.
    uint8_t* Reserve(size_t count) {
        if (position_ > buffer_.size() || count > buffer_.size() - position_)
            return nullptr;
        uint8_t* at = buffer_.data() + position_;
        position_ += count;
        if (position_ > length_)
            length_ = position_;
        return at;
    }
    void WriteLittleEndianSlow(uint64_t value, size_t width);
    uint64_t ReadLittleEndianSlow(size_t width);

    // Bytes from length_ on are spare capacity, kept at zero.
    std::vector<uint8_t> buffer_;
    size_t length_ = 0;
    size_t position_ = 0;
    bool expandable_ = true;
};
