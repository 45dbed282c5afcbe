/*
 * Reads a text file into trimmed lines and a map from key to values. The constructor goes through
 * Read, which logs and rethrows whatever ReadLines throws. ReadLines takes the raw bytes, decodes
 * them to UTF-8 by their byte-order mark, then fills lineList and keyDic in one walk over the
 * text. Neither container is cleared first, so a second Read adds to the first, and a key found in
 * both files throws unless Dispose ran in between.
 */
#include "services/parser/TxtDataParser.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>

#include "framework/log/LogUtil.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Utf16.h"
#include "services/codec/UTF8Encoding.h"
#include "services/text/TextTrim.h"

namespace {

using namespace std::string_view_literals;

std::string ReadFileBytes(const std::string& path) {
    // Binary mode keeps the byte-order mark and the carriage returns exactly as stored; the
    // decoding and the line splitting depend on them.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw runtime::IOException("Could not find file '" + path + "'.");
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw runtime::IOException("Could not read file '" + path + "'.");
    return bytes;
}

// UTF-16 or UTF-32 code units of the given width and byte order, as UTF-8; lone surrogates and values beyond
// Unicode become U+FFFD, and bytes left over at the end are dropped.
std::string DecodeWide(std::string_view bytes, size_t width, bool bigEndian) {
    std::u16string units;
    for (size_t at = 0; at + width <= bytes.size(); at += width) {
        uint32_t value = 0;
        for (size_t i = 0; i < width; ++i) {
            const uint32_t byte = static_cast<unsigned char>(bytes[at + i]);
            // Big-endian bytes 00 41 are shifted by 8 and 0, little-endian bytes 41 00 by 0 and 8;
            // both give 0x0041.
            value |= byte << (8 * (bigEndian ? width - 1 - i : i));
        }
        if (width == 2 || value < 0x10000) {
            units.push_back(static_cast<char16_t>(value));
        } else if (value <= 0x10FFFF) {
            // A value above 0xFFFF needs a surrogate pair: 0x1F600 leaves 0xF600, whose upper bits
            // 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
            value -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
        } else {
            units.push_back(u'\uFFFD');
        }
    }
    return runtime::ToUtf8(units);
}

std::string DecodeText(const std::string& bytes) {
    const std::string_view view = bytes;
    // The UTF-32 little-endian mark begins with the UTF-16 one (FF FE), so it must be tested
    // first. The sv suffix keeps the zero bytes, which a plain C string would end at.
    if (view.starts_with("\xFF\xFE\x00\x00"sv))
        return DecodeWide(view.substr(4), 4, false);
    if (view.starts_with("\x00\x00\xFE\xFF"sv))
        return DecodeWide(view.substr(4), 4, true);
    if (view.starts_with("\xFF\xFE"sv))
        return DecodeWide(view.substr(2), 2, false);
    if (view.starts_with("\xFE\xFF"sv))
        return DecodeWide(view.substr(2), 2, true);
    const size_t skip = view.starts_with("\xEF\xBB\xBF"sv) ? 3 : 0;
    std::string text(view.substr(skip));
    UTF8Encoding::Sanitize(text);
    return text;
}

// The text split at every "=", empty parts included.
std::vector<std::string> SplitAtEquals(std::string_view line) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        const size_t end = line.find('=', begin);
        if (end == std::string_view::npos) {
            // The rest after the last "=" is always added, so the result has at least one part:
            // "x" gives {"x"} and "k=" gives {"k", ""}.
            parts.emplace_back(line.substr(begin));
            return parts;
        }
        parts.emplace_back(line.substr(begin, end - begin));
        begin = end + 1;
    }
}

}  // namespace

TxtDataParser::TxtDataParser(const std::string& path) {
    Read(path);
}

void TxtDataParser::Read(const std::string& path) {
    try {
        ReadLines(path);
    } catch (const std::exception& e) {
        LogUtil::LogError(e);
        throw;
    }
}

void TxtDataParser::ReadLines(const std::string& path) {
    const std::string text = DecodeText(ReadFileBytes(path));
    const std::string_view view = text;
    size_t begin = 0;
    while (begin < view.size()) {
        size_t end = view.find_first_of("\r\n", begin);
        if (end == std::string_view::npos)
            end = view.size();
        const std::string_view line = TextTrim::Trim(view.substr(begin, end - begin));
        begin = end + 1;
        // A carriage return followed by a line feed is one break. Counted as two, it would add an
        // empty line after each line, and the second empty line would throw as a repeated key.
        if (end < view.size() && view[end] == '\r' && begin < view.size() && view[begin] == '\n')
            ++begin;
        // The line is listed before its key is checked, so a line with a repeated key stays in
        // lineList although its values are not stored.
        lineList.emplace_back(line);
        std::vector<std::string> parts = SplitAtEquals(line);
        // Only the ends of the line were trimmed, so "a = 1" has the key "a " and the value " 1".
        std::string key = std::move(parts.front());
        parts.erase(parts.begin());
        if (!keyDic.try_emplace(std::move(key), std::move(parts)).second)
            throw runtime::ArgumentException("An item with the same key has already been added. Key: " +
                                             std::string(line.substr(0, line.find('='))));
    }
}

// The pointer refers into keyDic: later insertions leave it valid, Dispose does not.
const std::vector<std::string>* TxtDataParser::GetValue(const std::string& key) const {
    const auto found = keyDic.find(key);
    return found == keyDic.end() ? nullptr : &found->second;
}

void TxtDataParser::Dispose() {
    lineList.clear();
    keyDic.clear();
}
