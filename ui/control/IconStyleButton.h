#pragma once
// The toolkit's button as this program uses it: besides title, icon and press effect, two optional page
// controllers authored in the package, "cont_icon" (page 0 shows the icon, page 1 hides it) and "cont_style"
// (page 0 positive look, page 1 negative look). Registered as the toolkit's button extension, so every button
// the toolkit builds is one; the generated button classes derive from it.
#include <cstdint>
#include <string>

#include "platform/toolkit/GKinds.h"

class IconStyleButton : public toolkit::GButton {
public:
    static constexpr int32_t IconShowStatus = 0;
    static constexpr int32_t IconHideStatus = 1;
    static constexpr int32_t StylePositiveStatus = 0;
    static constexpr int32_t StyleNegativeStatus = 1;
    static constexpr int32_t MinStyleStatus = 0;
    static constexpr int32_t MaxStyleStatus = 1;

    // After the toolkit's construction: looks up "cont_icon" and "cont_style"; a missing one stays none.
    void OnConstruct() override;

    // The toolkit's icon setting, then, with an icon controller, shows the icon page exactly when `url` is set.
    void SetIcon(const std::string& url) override;
    // True when the icon controller exists and is on page 0.
    bool isShowIcon() const;
    // Without an icon controller nothing. Otherwise selects the page and places the title object's x at half the
    // width, or for a shown icon half the width plus half the icon object's width plus 5.
    void SetIsShowIcon(bool show);
    // The style controller's page; 0 without one.
    int32_t style() const;
    // Selects the page `value` clamped to 0..1; nothing without a style controller.
    void SetStyle(int32_t value);
    // Scaling press effect with `value` as the scale while held.
    void SetDownEffectValue(float value);

    toolkit::Controller* iconController() const { return iconController_; }
    toolkit::Controller* styleController() const { return styleController_; }

private:
    toolkit::Controller* iconController_ = nullptr;
    toolkit::Controller* styleController_ = nullptr;
};
