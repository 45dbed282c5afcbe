/*
 * Trims, converts and groups the words by first UTF-16 unit when constructed; Search and Replace
 * then only read that index. Search asks whether a word occurs anywhere, while Replace moves
 * through the text from left to right and builds a masked copy.
 */
#include "services/filter/MaskWorder.h"

#include <algorithm>

#include "framework/log/LogUtil.h"
#include "platform/runtime/Utf16.h"
#include "services/text/TextTrim.h"

MaskWorder::MaskWorder(const std::vector<std::string>& content) {
    BuildMaskWordLib(content);
}

void MaskWorder::BuildMaskWordLib(const std::vector<std::string>& content) {
    for (const std::string& entry : content) {
        const std::string_view word = TextTrim::Trim(entry);
        if (word.empty())
            continue;
        if (word.find('*') != std::string_view::npos) {
            LogUtil::LogWarningFormat("MaskWorder skips a word holding '*': {0}", std::string(word));
            continue;
        }
        std::u16string characters = runtime::ToUtf16(word);
        std::vector<std::u16string>& words = maskWordLib[characters.front()];
        // A repeat is judged after trimming, so "ab" and " ab " give one entry, at the place of
        // the first.
        if (std::find(words.begin(), words.end(), characters) == words.end())
            words.push_back(std::move(characters));
    }
}

// The result is true for a text without a listed word, the reverse of DFAMaskWorder::Search.
bool MaskWorder::Search(std::string_view rawStr) const {
    if (rawStr.empty() || maskWordLib.empty())
        return true;
    const std::u16string text = runtime::ToUtf16(rawStr);
    for (char16_t c : text) {
        const auto found = maskWordLib.find(c);
        if (found == maskWordLib.end())
            continue;
        for (const std::u16string& word : found->second) {
            // Searching the whole text, not just from the current character, gives the same
            // answer, since a word found anywhere makes the result false.
            if (text.find(word) != std::u16string::npos)
                return false;
        }
    }
    return true;
}

std::string MaskWorder::Replace(std::string rawStr) const {
    if (rawStr.empty() || maskWordLib.empty())
        return rawStr;
    const std::u16string text = runtime::ToUtf16(rawStr);
    const std::u16string_view view = text;
    std::u16string result;
    result.reserve(text.size());
    bool masked = false;
    size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        const auto found = maskWordLib.find(c);
        const std::u16string* match = nullptr;
        if (found != maskWordLib.end()) {
            for (const std::u16string& word : found->second) {
                // The first match in list order wins, not the longest: with "ab" listed before
                // "abc", "abcd" becomes "**cd".
                if (view.substr(i).starts_with(word)) {
                    match = &word;
                    break;
                }
            }
        }
        if (match == nullptr) {
            result.push_back(c);
            ++i;
            continue;
        }
        masked = true;
        result.append(match->size(), u'*');
        // Skipping the whole match keeps its characters from starting another one: with "aba"
        // listed, "ababa" becomes "***ba".
        i += match->size();
    }
    if (!masked)
        return rawStr;
    return runtime::ToUtf8(result);
}
