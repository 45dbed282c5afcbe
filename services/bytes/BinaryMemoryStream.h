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
#include <cstddef>
#include <cstdint>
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

    void WriteShort(int16_t value);
    void WriteUShort(uint16_t value);
    void WriteInt(int32_t value);
    void WriteUInt(uint32_t value);
    void WriteLong(int64_t value);
    void WriteULong(uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteBool(bool value);
    // Throws runtime::InvalidCastException "String out of range", writing nothing, when the UTF-8 form has 65536
    // bytes or more.
    void WriteUTF8String(std::string_view str);

    int16_t ReadShort();
    uint16_t ReadUShort();
    int32_t ReadInt();
    uint32_t ReadUInt();
    int64_t ReadLong();
    uint64_t ReadULong();
    float ReadFloat();
    double ReadDouble();
    bool ReadBool();
    // The counted bytes decoded as UTF-8 (ill-formed sequences as U+FFFD); counted bytes past the end read as NUL.
    std::string ReadUTF8String();

private:
    void WriteLittleEndian(uint64_t value, size_t width);
    uint64_t ReadLittleEndian(size_t width);

    // Bytes from length_ on are spare capacity, kept at zero.
    std::vector<uint8_t> buffer_;
    size_t length_ = 0;
    size_t position_ = 0;
    bool expandable_ = true;
};
