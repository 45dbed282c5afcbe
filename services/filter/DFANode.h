#pragma once
// One node of the word tree: a character, whether a word ends here, and the children in insertion order.
// Children are added through AddChild, which also files them in a lookup index: a bit per ASCII character with
// the children ranked by character, and a sorted list for the others, so that finding a child costs the same
// however many children a node has.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DFANode {
public:
    explicit DFANode(char16_t character) : character(character) {}
    DFANode(char16_t character, int32_t flag) : character(character), flag(flag) {}

    // The child with that character, or null. Inline: the tree walk calls it once per character it reads.
    DFANode* Child(char16_t c) const {
        if (c < 128) {
            if ((asciiBits_[c >> 6] & (uint64_t{1} << (c & 63))) == 0)
                return nullptr;
            return asciiChildren_[AsciiRank(c)];
        }
        return OtherChild(c);
    }
    // Appends a child with that character (flag 0) and returns it; the node must not have one yet.
    DFANode& AddChild(char16_t c);

    char16_t character;
    // 1 when a word ends at this node, else 0.
    int32_t flag = 0;
    std::vector<std::unique_ptr<DFANode>> nodes;

private:
    // Counted in a few register operations: without a processor instruction for it the library call costs more.
    static size_t CountBits(uint64_t bits) {
        bits -= (bits >> 1) & 0x5555555555555555ull;
        bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
        bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<size_t>((bits * 0x0101010101010101ull) >> 56);
    }
    // The number of ASCII children with a character below c.
    size_t AsciiRank(char16_t c) const {
        if (c < 64)
            return CountBits(asciiBits_[0] & ((uint64_t{1} << c) - 1));
        return lowCount_ + CountBits(asciiBits_[1] & ((uint64_t{1} << (c - 64)) - 1));
    }
    DFANode* OtherChild(char16_t c) const;

    std::array<uint64_t, 2> asciiBits_{};
    size_t lowCount_ = 0;                  // the bits set in asciiBits_[0]
    std::vector<DFANode*> asciiChildren_;  // by character
    std::u16string otherCharacters_;       // sorted
    std::vector<DFANode*> otherChildren_;  // in the order of otherCharacters_
};
