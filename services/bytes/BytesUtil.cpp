/*
 * Converts byte arrays to and from text. Both text forms share one splitter, ParseItems, and one
 * joiner, JoinBytes; the public methods only supply the routine that reads or formats a single
 * item. UTF-8 work goes to the shared TextEncode.
 */
#include "services/bytes/BytesUtil.h"

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"

namespace {

int32_t ParseHex(std::string_view item) {
    // The prefix is dropped only when something follows it, so a bare "0x" stays whole and fails
    // at the "x".
    if (item.size() > 2 && item[0] == '0' && (item[1] == 'x' || item[1] == 'X'))
        item.remove_prefix(2);
    if (item.empty())
        throw runtime::FormatException("Could not find any recognizable digits.");
    uint64_t value = 0;
    for (char c : item) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            throw runtime::FormatException("Additional non-parsable characters are at the end of the string.");
        value = value * 16 + static_cast<uint64_t>(digit);
        // Checked after each digit, so the 64-bit value never gets far enough to wrap, however
        // long the item is.
        if (value > 0xFFFFFFFFu)
            throw runtime::OverflowException("Value was either too large or too small for an Int32.");
    }
    // The upper half of the 32-bit range becomes negative: "FFFFFFFF" gives -1.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// Cuts the text at single blanks and passes each piece to `parse`, empty ones included, so
// rejecting them is the parser's duty. "7 200" yields "7", then "200".
template <typename ParseItem>
std::vector<uint8_t> ParseItems(std::string_view desc, ParseItem parse) {
    std::vector<uint8_t> bytes;
    if (desc.empty())
        return bytes;
    size_t begin = 0;
    while (true) {
        const size_t end = desc.find(' ', begin);
        const std::string_view item = desc.substr(begin, end == std::string_view::npos ? desc.npos : end - begin);
        // Going through uint32_t makes the low byte well defined for negative numbers too: 300
        // (0x12C) is kept as 44, and -1 as 255.
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(parse(item)) & 0xFFu));
        if (end == std::string_view::npos)
            return bytes;
        // After a trailing blank this equals the text's size, which substr accepts; the last item
        // is then empty and both parsers throw.
        begin = end + 1;
    }
}

template <typename FormatByte>
std::string JoinBytes(const std::vector<uint8_t>& bytes, FormatByte format) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The blank goes before every byte but the first, so the text has no trailing blank and
        // ParseItems can read it back.
        if (i > 0)
            text.push_back(' ');
        format(text, bytes[i]);
    }
    return text;
}

}  // namespace

std::vector<uint8_t> BytesUtil::Concat(const std::vector<uint8_t>& bytes1, const std::vector<uint8_t>& bytes2) {
    std::vector<uint8_t> bytes;
    bytes.reserve(bytes1.size() + bytes2.size());
    bytes.insert(bytes.end(), bytes1.begin(), bytes1.end());
    bytes.insert(bytes.end(), bytes2.begin(), bytes2.end());
    return bytes;
}

std::vector<uint8_t> BytesUtil::String2Bytes(std::string_view str) {
    return TextEncode.GetBytes(str);
}

std::string BytesUtil::Bytes2String(const std::vector<uint8_t>& bytes) {
    return TextEncode.GetString(bytes);
}

std::string BytesUtil::GetHexDesc(const std::vector<uint8_t>& bytes) {
    return JoinBytes(bytes, [](std::string& text, uint8_t b) { text += runtime::Format("{0:X2}", b); });
}

std::vector<uint8_t> BytesUtil::GetBytesByHexDesc(std::string_view desc) {
    return ParseItems(desc, ParseHex);
}

std::string BytesUtil::GetByteDesc(const std::vector<uint8_t>& bytes) {
    return JoinBytes(bytes, [](std::string& text, uint8_t b) { text += std::to_string(b); });
}

std::vector<uint8_t> BytesUtil::GetBytesByByteDesc(std::string_view desc) {
    return ParseItems(desc, [](std::string_view item) {
        // The number parser takes blanks around a number; an item here is what lies between two blanks.
        if (item.empty())
            throw runtime::FormatException("The input string was not in a correct format.");
        return runtime::Parse<int32_t>(item);
    });
}
