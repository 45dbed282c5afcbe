#include "services/filter/DFAMaskWorder.h"

#include <algorithm>

#include "framework/log/LogUtil.h"
#include "platform/runtime/Utf16.h"

DFAMaskWorder::DFAMaskWorder(const std::vector<std::string>& content) : rootNode(std::make_unique<DFANode>(u'R')) {
    BuildTree(content);
}

void DFAMaskWorder::BuildTree(const std::vector<std::string>& content) {
    for (const std::string& word : content) {
        if (word.empty())
            continue;
        if (word.find('*') != std::string::npos) {
            LogUtil::LogWarningFormat("DFAMaskWorder skips a word holding '*': {0}", word);
            continue;
        }
        Insert(*rootNode, runtime::ToUtf16(word), 0);
    }
}

void DFAMaskWorder::Insert(DFANode& root, std::u16string_view characters, size_t index) {
    DFANode* node = &root;
    for (size_t i = index; i < characters.size(); ++i) {
        DFANode* child = Find(*node, characters[i]);
        node = child != nullptr ? child : &node->AddChild(characters[i]);
    }
    if (node != &root)
        node->flag = 1;
}

template <typename Text>
bool DFAMaskWorder::Walk(Text& text, bool mask) const {
    bool found = false;
    const DFANode* node = rootNode.get();
    size_t count = 0;
    size_t a = 0;
    while (a < text.size() || count > 0) {
        // An attempt cut off by the end of the text fails like a mismatch, so the words that begin inside it are
        // still looked for.
        const DFANode* child = a < text.size() ? Find(*node, text[a]) : nullptr;
        if (child == nullptr) {
            // The attempt began `count` characters back; the next one begins one character after it.
            a = a - count + 1;
            count = 0;
            node = rootNode.get();
            continue;
        }
        if (child->flag != 1) {
            node = child;
            ++count;
            ++a;
            continue;
        }
        found = true;
        if (!mask)
            return true;
        const size_t start = a - count;
        for (size_t i = start; i <= a; ++i)
            text[i] = '*';
        a = start + 1;
        count = 0;
        node = rootNode.get();
    }
    return found;
}

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// An ASCII text is walked byte by byte, each byte being its own UTF-16 code unit; any other text as UTF-16.
bool DFAMaskWorder::Search(std::string_view content) const {
    if (IsAscii(content)) {
        std::string text(content);
        return Walk(text, false);
    }
    std::u16string text = runtime::ToUtf16(content);
    return Walk(text, false);
}

std::string DFAMaskWorder::Replace(std::string_view content) const {
    if (IsAscii(content)) {
        std::string text(content);
        Walk(text, true);
        return text;
    }
    std::u16string text = runtime::ToUtf16(content);
    if (!Walk(text, true))
        return std::string(content);
    return runtime::ToUtf8(text);
}
