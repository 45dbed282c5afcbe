/*
 * Keeps one page of a named list selected and notifies listeners when the selection moves.
 * Selecting by name resolves to an index and goes through the index setter, so both routes share
 * the same checks and event.
 */
#include "platform/toolkit/Controller.h"

#include <algorithm>

#include "platform/engine/Debug.h"

namespace toolkit {

// With no pages the index starts at -1 and stays there, since the setter then refuses every index.
Controller::Controller(std::string name, std::vector<std::string> pages)
    : name_(std::move(name)), pages_(std::move(pages)), selectedIndex_(pages_.empty() ? -1 : 0) {}

void Controller::SetSelectedIndex(int32_t index) {
    if (index < 0 || index >= pageCount()) {
        engine::Debug::LogError("[Controller]" + name_ + ": no page at index " + std::to_string(index));
        return;
    }
    if (index == selectedIndex_)
        return;
    // Both indices are updated before the call, so a listener reads the new state.
    previousIndex_ = selectedIndex_;
    selectedIndex_ = index;
    EventContext context;
    context.data = index;
    onChanged.Call(context);
}

std::string Controller::selectedPage() const {
    return GetPageName(selectedIndex_);
}

void Controller::SetSelectedPage(const std::string& page) {
    // With duplicate names the first page wins.
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) {
        engine::Debug::LogError("[Controller]" + name_ + ": no page named " + page);
        return;
    }
    SetSelectedIndex(static_cast<int32_t>(it - pages_.begin()));
}

std::string Controller::GetPageName(int32_t index) const {
    if (index < 0 || index >= pageCount())
        return {};
    return pages_[static_cast<size_t>(index)];
}

bool Controller::HasPage(const std::string& page) const {
    return std::find(pages_.begin(), pages_.end(), page) != pages_.end();
}

}  // namespace toolkit
