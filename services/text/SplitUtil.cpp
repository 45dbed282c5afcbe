/*
 * Cuts configuration texts into items, rows and maps by plain character searches, without checking
 * that brackets match. The row functions share SplitRows, which isolates each row and passes it to
 * SplitOneArray for cutting at commas and trimming. SplitDictionary builds its map from those
 * rows.
 */
#include "services/text/SplitUtil.h"

#include <string_view>

#include "framework/log/LogUtil.h"
#include "services/text/TextTrim.h"

namespace {

// Empty pieces are kept, so n separators give n + 1 pieces: "a,,b" at "," gives "a", "" and "b".
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string RemoveAll(std::string_view text, char removed) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != removed)
            result.push_back(c);
    }
    return result;
}

// Drops the opening character of the first row, splits at the opening bracket and strips the closing ones.
std::vector<std::vector<std::string>> SplitRows(const std::string& parserStr, char open, char close) {
    // For "[a,b][c,d]" the rest is "a,b][c,d]", which splits into "a,b]" and "c,d]". Keeping the
    // first bracket would add an empty row in front. The empty case is tested because substr(1)
    // throws on an empty view.
    const std::string_view rest = parserStr.empty() ? std::string_view{} : std::string_view(parserStr).substr(1);
    std::vector<std::vector<std::string>> rows;
    for (const std::string& piece : Split(rest, open))
        rows.push_back(SplitUtil::SplitOneArray(RemoveAll(piece, close)));
    return rows;
}

}  // namespace

std::vector<std::string> SplitUtil::SplitOneArray(const std::string& parserStr) {
    const std::string bare = RemoveAll(RemoveAll(parserStr, '['), ']');
    std::vector<std::string> items = Split(bare, ',');
    for (std::string& item : items)
        item = std::string(TextTrim::Trim(item));
    return items;
}

std::vector<std::vector<std::string>> SplitUtil::SplitTwoArray(const std::string& parserStr) {
    return SplitRows(parserStr, '[', ']');
}

std::vector<std::vector<std::string>> SplitUtil::SplitDictionaryTwoArray(const std::string& parserStr) {
    return SplitRows(parserStr, '{', '}');
}

std::unordered_map<std::string, std::string> SplitUtil::SplitDictionary(const std::string& parserStr) {
    std::unordered_map<std::string, std::string> result;
    for (const std::vector<std::string>& row : SplitDictionaryTwoArray(parserStr)) {
        // An empty text also arrives here, as one row with one empty item, so it is logged and
        // gives an empty map.
        if (row.size() < 2) {
            LogUtil::LogError("[SplitUtil]SplitDictionary Row Without Value: " + parserStr);
            continue;
        }
        // emplace leaves an existing entry untouched, and its flag reveals the repeat. Items after
        // the second are ignored.
        if (!result.emplace(row[0], row[1]).second)
            LogUtil::LogError("[SplitUtil]SplitDictionary Repeated Key: " + row[0]);
    }
    return result;
}
