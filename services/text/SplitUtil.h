#pragma once
// Splitting of the bracketed list and pair texts found in configuration values:
// "[1, 2 ,3]", "[a,b][c,d]" and "{key,value}{key,value}".
#include <string>
#include <unordered_map>
#include <vector>

class SplitUtil {
public:
    // Removes every "[" and "]", splits at each "," and trims blanks from both ends of each piece.
    // An empty text gives one empty item.
    static std::vector<std::string> SplitOneArray(const std::string& parserStr);
    // "[a,b][c,d]" to the rows (a, b) and (c, d).
    static std::vector<std::vector<std::string>> SplitTwoArray(const std::string& parserStr);
    // "{a,1}{b,2}" to the rows (a, 1) and (b, 2).
    static std::vector<std::vector<std::string>> SplitDictionaryTwoArray(const std::string& parserStr);
    // The rows of SplitDictionaryTwoArray as a map from each row's first item to its second. A row with fewer
    // than two items is skipped and a repeated key keeps its first value; both are logged as errors.
    static std::unordered_map<std::string, std::string> SplitDictionary(const std::string& parserStr);
};
