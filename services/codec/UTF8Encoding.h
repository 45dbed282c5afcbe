#pragma once
// UTF-8 between text and bytes. Text is already UTF-8 in memory, so encoding copies it; decoding replaces every
// ill-formed sequence with U+FFFD, as the platform's decoder does, so decoded bytes always make valid text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class UTF8Encoding {
public:
    explicit UTF8Encoding(bool encoderShouldEmitUTF8Identifier) : emitIdentifier_(encoderShouldEmitUTF8Identifier) {}

    // Never writes a byte-order mark; only GetPreamble offers it.
    std::vector<uint8_t> GetBytes(std::string_view text) const;
    std::string GetString(const uint8_t* bytes, size_t length) const;
    std::string GetString(const std::vector<uint8_t>& bytes) const { return GetString(bytes.data(), bytes.size()); }
    // The byte-order mark (EF BB BF) when this encoding emits one, else nothing.
    std::vector<uint8_t> GetPreamble() const;

    // True when the bytes are well-formed UTF-8.
    static bool IsValid(const uint8_t* bytes, size_t length);
    // Turns `text` into valid UTF-8 in place, replacing each ill-formed sequence with U+FFFD.
    static void Sanitize(std::string& text);

private:
    bool emitIdentifier_;
};
