#pragma once
// A word filter over an index of words by their first character: at each character that begins a word, the words
// of that character are tried in list order. Characters are compared exactly (UTF-16 code units, case-sensitive),
// and a found word is masked with one '*' per character. Built once; reading it from several callers in turn is
// safe.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class MaskWorder {
public:
    // Each word is trimmed of blanks at both ends; empty words and repeats are skipped, and so are words holding
    // '*', with a warning, since a masked text would then read as holding them.
    explicit MaskWorder(const std::vector<std::string>& content);

    // True when the text is clean (holds none of the words); true for the empty text.
    bool Search(std::string_view rawStr) const;
    // The text with each found word masked; when nothing is found, the given text itself, moved back out without
    // a copy. The empty text gives the empty text.
    std::string Replace(std::string rawStr) const;

    // The words by their first character, each list in the order of first appearance.
    const std::unordered_map<char16_t, std::vector<std::u16string>>& MaskWordLib() const { return maskWordLib; }

private:
    void BuildMaskWordLib(const std::vector<std::string>& content);

    std::unordered_map<char16_t, std::vector<std::u16string>> maskWordLib;
};
