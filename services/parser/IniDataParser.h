#pragma once
// Reads, edits and writes back an INI text of sections, keys, values and comment lines.
//
//   IniDataParser ini("a=1\n[s]\nb = x=y\n");
//   ini.Get("a");                    // "1" (keys before any header belong to the section named "")
//   ini.Get("s", "b");               // "x=y" (a value may hold "=")
//   ini.Set("s", "c", "2", "# two");
//   ini.GetString();                 // "a=1\n[s]\nb=x=y\n# two\nc=2\n"
//
// Lines are trimmed; an empty line is skipped; a line beginning with "//", "#" or ";" is a comment, given to every
// later key until the next comment; "[name]" starts a section; a line holding "=" is a key line; anything else
// stops the reading with an error naming the line. Sections are written by name, ascending; keys in the order
// they were first set, each with its comment above it. There is no quoting, escaping or line continuation.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/codec/UTF8Encoding.h"
#include "services/parser/IniDataSection.h"

class IniDataParser {
public:
    // A description of the format for authors of INI texts.
    static constexpr const char* HintString =
        "// # ; 开头为注释, [section] 为段落, 数据格式为 key=value, 值中可以有 =, 不支持回车";

    IniDataParser() = default;
    IniDataParser(const std::vector<uint8_t>& buffer, const UTF8Encoding& encoding);
    IniDataParser(const std::string& file, const UTF8Encoding& encoding);
    explicit IniDataParser(std::string_view buffer);

    // Reading fails with runtime::Exception "initialize is error : " and the cause; what was read before the
    // failing line stays.
    void InitFormBuffer(const std::vector<uint8_t>& buffer, const UTF8Encoding& encoding);
    // Creates the file empty when it does not exist; reads it otherwise (a read-only file reads as well).
    void InitFormFile(const std::string& file, const UTF8Encoding& encoding);
    void InitFormString(std::string_view buffer);

    const std::map<std::string, IniDataSection>& GetData() const { return m_ConfigData; }

    const IniDataSection* GetSection() const { return GetSection(std::string()); }
    const IniDataSection* GetSection(const std::string& section) const;

    std::optional<std::string> Get(const std::string& key) const { return Get(std::string(), key); }
    std::optional<std::string> Get(const std::string& section, const std::string& key) const;
    const IniDataValue* GetValue(const std::string& key) const { return GetValue(std::string(), key); }
    const IniDataValue* GetValue(const std::string& section, const std::string& key) const;
    bool Has(const std::string& key) const { return Get(key).has_value(); }
    bool Has(const std::string& section, const std::string& key) const { return Get(section, key).has_value(); }

    // Creates the section and the key when missing, then stores the value and the comment that are given.
    void Set(const std::string& key, const std::optional<std::string>& value) { Set(std::string(), key, value); }
    void Set(const std::string& section, const std::string& key, const std::optional<std::string>& value) {
        Set(section, key, value, std::nullopt);
    }
    void Set(const std::string& section, const std::string& key, const std::optional<std::string>& value,
             const std::optional<std::string>& comment);

    void Remove(const std::string& key) { Remove(std::string(), key); }
    void Remove(const std::string& section, const std::string& key);
    void ClearSection() { ClearSection(std::string()); }
    void ClearSection(const std::string& section) { m_ConfigData.erase(section); }
    void ClearData() { m_ConfigData.clear(); }

    // The whole data as INI text, every line ended by a line feed.
    std::string GetString() const;
    // Appends one section's lines: its header (none for the section named ""), then each key's comment line when
    // it has one and its "key=value" line.
    static void Content(std::string& builder, const IniDataSection& section);

private:
    void ReadLines(std::string_view buffer);

    std::map<std::string, IniDataSection> m_ConfigData;
};
