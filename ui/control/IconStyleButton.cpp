/*
 * Drives a button's icon visibility and style page through two controllers looked up by name at
 * construction. Setting an icon URL also shows or hides the icon and moves the title to suit.
 * Without cont_icon the title is never moved, and without cont_style the style reads 0 and cannot
 * be set.
 */
#include "ui/control/IconStyleButton.h"

#include <algorithm>

#include "platform/toolkit/Controller.h"

namespace {
// Gap between the icon and the title when both show.
constexpr float kTitleGap = 5.0f;
}  // namespace

void IconStyleButton::OnConstruct() {
    toolkit::GButton::OnConstruct();
    iconController_ = GetController("cont_icon");
    styleController_ = GetController("cont_style");
}

void IconStyleButton::SetIcon(const std::string& url) {
    toolkit::GButton::SetIcon(url);
    if (iconController_)
        SetIsShowIcon(!url.empty());
}

bool IconStyleButton::isShowIcon() const {
    return iconController_ && iconController_->selectedIndex() == IconShowStatus;
}

void IconStyleButton::SetIsShowIcon(bool show) {
    if (!iconController_)
        return;
    iconController_->SetSelectedIndex(show ? IconShowStatus : IconHideStatus);
    toolkit::GObject* titleObject = GetTextField();
    if (!titleObject)
        return;
    // The title goes to the middle, or further right by half the icon plus the gap: width 200 with
    // a 40-wide icon gives 100 + 20 + 5 = 125.
    float x = width() / 2;
    if (show) {
        const toolkit::GObject* iconObject = GetChild("icon");
        x += (iconObject ? iconObject->width() / 2 : 0.0f) + kTitleGap;
    }
    titleObject->SetX(x);
}

int32_t IconStyleButton::style() const {
    return styleController_ ? styleController_->selectedIndex() : 0;
}

void IconStyleButton::SetStyle(int32_t value) {
    // A value out of range selects the nearest allowed page instead of being refused.
    if (styleController_)
        styleController_->SetSelectedIndex(std::clamp(value, MinStyleStatus, MaxStyleStatus));
}

void IconStyleButton::SetDownEffectValue(float value) {
    downEffect = true;
    downEffectValue = value;
}
