#pragma once
// The controller of the contact window: opened by its open id (the invitation window's contact button) and, at
// each day roll-over, for a player whose invite summary count is 500 or more; closed by its close id and button.
#include <any>
#include <cstdint>

#include "rewards/contact/ContactUsUI.h"
#include "ui/window/HeldUICtrl.h"

class ContactUsUICtrl
    : public HeldUICtrl<ContactUsUI, UICtrlMsg::RW_ContactUsUI_Open, UICtrlMsg::RW_ContactUsUI_Close> {
public:
    // The invite summary count from which a new day opens the window.
    static constexpr int32_t NewDayOpenSummary = 500;

    void OnNewDayStart(const std::any& args);

protected:
    void DeclareListeners(Listeners& on) override;
};
