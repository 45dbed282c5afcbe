/*
 * Turns INI text into sections of keyed values and back. Input of each kind ends in ReadLines: a
 * file becomes bytes, bytes become text without a byte-order mark, and the text is split into
 * lines whose keys are stored through Set. ReadLines clears the old data first, so a new reading
 * replaces rather than merges. GetString walks the same map and lets Content write each section.
 */
#include "services/parser/IniDataParser.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"
#include "services/text/TextTrim.h"

namespace {

constexpr std::string_view kLineError = " 行填写错误, 注释使用 # ; //  数据格式为 key=value, 不支持回车";
constexpr std::string_view kInitializeError = "initialize is error : ";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsCommentLine(std::string_view line) {
    return line.starts_with("//") || line.starts_with('#') || line.starts_with(';');
}

// The size test keeps front and back from being called on an empty view. "[]" passes and leads
// back to the section named "".
bool IsSectionLine(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

std::vector<uint8_t> ReadOrCreateFile(const std::string& file) {
    std::error_code error;
    // If the existence check itself fails, the code goes on to open the file for reading, because
    // creating it would truncate a file that may be there.
    if (!std::filesystem::exists(file, error) && !error) {
        std::ofstream created(file, std::ios::binary);
        if (!created)
            throw runtime::IOException("Could not create the file '" + file + "'.");
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw runtime::IOException("Could not open the file '" + file + "'.");
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw runtime::IOException("Could not read the file '" + file + "'.");
    return bytes;
}

}  // namespace

IniDataParser::IniDataParser(const std::vector<uint8_t>& buffer, const UTF8Encoding& encoding) {
    InitFormBuffer(buffer, encoding);
}

IniDataParser::IniDataParser(const std::string& file, const UTF8Encoding& encoding) {
    InitFormFile(file, encoding);
}

IniDataParser::IniDataParser(std::string_view buffer) {
    InitFormString(buffer);
}

void IniDataParser::InitFormBuffer(const std::vector<uint8_t>& buffer, const UTF8Encoding& encoding) {
    std::string text = encoding.GetString(buffer);
    // A byte-order mark an editor put in front would otherwise become part of the first key.
    if (std::string_view(text).starts_with(kByteOrderMark))
        text.erase(0, kByteOrderMark.size());
    InitFormString(text);
}

void IniDataParser::InitFormFile(const std::string& file, const UTF8Encoding& encoding) {
    std::vector<uint8_t> bytes;
    try {
        // Only the file access is wrapped here. InitFormString adds the same prefix to its own
        // errors, so parsing inside this try would put it in the message twice. A failure here
        // also comes before the old data is cleared.
        bytes = ReadOrCreateFile(file);
    } catch (const std::exception& e) {
        throw runtime::Exception(std::string(kInitializeError) + e.what());
    }
    InitFormBuffer(bytes, encoding);
}

void IniDataParser::InitFormString(std::string_view buffer) {
    try {
        ReadLines(buffer);
    } catch (const std::exception& e) {
        throw runtime::Exception(std::string(kInitializeError) + e.what());
    }
}

void IniDataParser::ReadLines(std::string_view buffer) {
    m_ConfigData.clear();
    std::string section;
    std::optional<std::string> comment;
    int lineNumber = 0;
    size_t begin = 0;
    // The bound is inclusive, so text ending in a line feed yields one last empty line, which is
    // skipped. Since begin moves to end + 1, it passes the size after the last line and the loop
    // ends.
    while (begin <= buffer.size()) {
        size_t end = buffer.find('\n', begin);
        if (end == std::string_view::npos)
            end = buffer.size();
        const std::string_view line = TextTrim::Trim(buffer.substr(begin, end - begin));
        begin = end + 1;
        // Counted before empty lines are skipped, so the number in an error matches the line in
        // the text, starting at 1.
        ++lineNumber;
        if (line.empty())
            continue;
        // The order of the tests matters: "#a=1" is a comment and "[a=b]" a section, although both
        // hold "=".
        if (IsCommentLine(line)) {
            // Kept with its marker, so Content can write it back unchanged. Of several comment
            // lines in a row only the last is kept.
            comment = std::string(line);
        } else if (IsSectionLine(line)) {
            section = std::string(line.substr(1, line.size() - 2));
        } else if (const size_t equals = line.find('='); equals != std::string_view::npos) {
            // Splits at the first "=", so "b = x=y" gives the key "b" and the value "x=y".
            Set(section, std::string(TextTrim::Trim(line.substr(0, equals))),
                std::string(TextTrim::Trim(line.substr(equals + 1))), comment);
        } else {
            throw runtime::FormatException(std::to_string(lineNumber) + std::string(kLineError));
        }
    }
}

// The pointer leads into the map: adding other sections leaves it valid, while erasing this
// section, clearing the data or reading anew ends it.
const IniDataSection* IniDataParser::GetSection(const std::string& section) const {
    const auto found = m_ConfigData.find(section);
    return found == m_ConfigData.end() ? nullptr : &found->second;
}

std::optional<std::string> IniDataParser::Get(const std::string& section, const std::string& key) const {
    const IniDataValue* value = GetValue(section, key);
    // An absent key and a key stored without a value both give nullopt here; GetValue tells them
    // apart.
    return value == nullptr ? std::nullopt : value->value;
}

const IniDataValue* IniDataParser::GetValue(const std::string& section, const std::string& key) const {
    const IniDataSection* data = GetSection(section);
    if (data == nullptr)
        return nullptr;
    const auto found = data->datas.find(key);
    return found == data->datas.end() ? nullptr : &found->second;
}

void IniDataParser::Set(const std::string& section, const std::string& key, const std::optional<std::string>& value,
                        const std::optional<std::string>& comment) {
    auto found = m_ConfigData.find(section);
    // The name goes in twice, as the map key for lookups and inside the section, where Content
    // reads it for the header.
    if (found == m_ConfigData.end())
        found = m_ConfigData.emplace(section, IniDataSection(section)).first;
    found->second.Set(key, value, comment);
}

void IniDataParser::Remove(const std::string& section, const std::string& key) {
    const auto found = m_ConfigData.find(section);
    // The section stays in the map even after its last key is removed, so its header is still
    // written; ClearSection drops it whole.
    if (found != m_ConfigData.end())
        found->second.Remove(key);
}

// Keys of the section named "" have no header, so they must come before every other section, or
// reading the text back would assign them to the one above.
std::string IniDataParser::GetString() const {
    std::string builder;
    // The map is ordered by name, so the section named "" comes first.
    for (const auto& [name, section] : m_ConfigData)
        Content(builder, section);
    return builder;
}

void IniDataParser::Content(std::string& builder, const IniDataSection& section) {
    if (!section.section.empty())
        builder += runtime::Format("[{0}]", section.section) + "\n";
    for (const auto& [key, data] : section.datas) {
        if (data.comment && !data.comment->empty())
            builder += *data.comment + "\n";
        // A missing value is written as "key=", which reads back as an empty string.
        builder += runtime::Format("{0}={1}", key, data.value.value_or(std::string())) + "\n";
    }
}
