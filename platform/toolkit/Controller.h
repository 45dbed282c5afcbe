#pragma once
// A page controller of a component: named pages, one selected. Objects tied to it show only on their pages.
// A change fires onChanged (after the new page is in place); selecting the current page fires nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/GObject.h"

namespace toolkit {

class Controller : public std::enable_shared_from_this<Controller> {
public:
    Controller(std::string name, std::vector<std::string> pages);

    const std::string& name() const { return name_; }
    GComponent* parent() const { return parent_; }
    int32_t selectedIndex() const { return selectedIndex_; }
    // An index outside the pages is logged as an error and changes nothing.
    void SetSelectedIndex(int32_t index);
    int32_t previousIndex() const { return previousIndex_; }
    // The selected page's name; empty when there are no pages.
    std::string selectedPage() const;
    // An unknown name is logged as an error and changes nothing.
    void SetSelectedPage(const std::string& page);
    int32_t pageCount() const { return static_cast<int32_t>(pages_.size()); }
    const std::vector<std::string>& pages() const { return pages_; }
    std::string GetPageName(int32_t index) const;
    bool HasPage(const std::string& page) const;

    EventListener onChanged;

private:
    friend class GComponent;
    std::string name_;
    std::vector<std::string> pages_;
    int32_t selectedIndex_ = 0;
    int32_t previousIndex_ = -1;
    GComponent* parent_ = nullptr;
};

}  // namespace toolkit
