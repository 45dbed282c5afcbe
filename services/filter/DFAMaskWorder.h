#pragma once
// A word filter over a character tree: the text is walked once along the tree, and an attempt that fails restarts
// one character after where it began. Characters are compared exactly (UTF-16 code units, case-sensitive), and a
// found word is masked with one '*' per character. Built once; reading it from several callers in turn is safe.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/filter/DFANode.h"

class DFAMaskWorder {
public:
    // Words are taken as they stand (blanks included); empty words are skipped, and so are words holding '*',
    // with a warning, since masked positions are walked again and could match them.
    explicit DFAMaskWorder(const std::vector<std::string>& content);

    // True when the text holds one of the words.
    bool Search(std::string_view content) const;
    // A new text with every found word masked.
    std::string Replace(std::string_view content) const;

    // Adds the word's characters from `index` on below `root`.
    static void Insert(DFANode& root, std::u16string_view characters, size_t index);
    // The first child of `root` with that character, or null.
    static DFANode* Find(const DFANode& root, char16_t character) { return root.Child(character); }

    const DFANode& RootNode() const { return *rootNode; }

private:
    void BuildTree(const std::vector<std::string>& content);
    // Walks `text`, masking every found word in it when `mask` is set; returns whether a word was found. Without
    // masking the walk stops at the first word.
    template <typename Text>
    bool Walk(Text& text, bool mask) const;

    std::unique_ptr<DFANode> rootNode;
};
