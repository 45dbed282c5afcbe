/*
 * Keeps a node's owned children and its lookup index in step: AddChild stores the child in nodes,
 * then files a plain pointer to it by character, and OtherChild finds non-ASCII ones by binary
 * search.
 */
#include "services/filter/DFANode.h"

#include <algorithm>

DFANode* DFANode::OtherChild(char16_t c) const {
    const auto at = std::lower_bound(otherCharacters_.begin(), otherCharacters_.end(), c);
    if (at == otherCharacters_.end() || *at != c)
        return nullptr;
    return otherChildren_[static_cast<size_t>(at - otherCharacters_.begin())];
}

DFANode& DFANode::AddChild(char16_t c) {
    nodes.push_back(std::make_unique<DFANode>(c));
    DFANode* child = nodes.back().get();
    if (c < 128) {
        asciiChildren_.insert(asciiChildren_.begin() + static_cast<std::ptrdiff_t>(AsciiRank(c)), child);
        // 'A' is 65, so it sets bit 1 of the second word.
        asciiBits_[c >> 6] |= uint64_t{1} << (c & 63);
        if (c < 64)
            ++lowCount_;
    } else {
        const auto at = std::lower_bound(otherCharacters_.begin(), otherCharacters_.end(), c);
        // The offset is taken before the insert, which may invalidate the iterator.
        const auto offset = at - otherCharacters_.begin();
        otherCharacters_.insert(at, c);
        otherChildren_.insert(otherChildren_.begin() + offset, child);
    }
    return *child;
}
