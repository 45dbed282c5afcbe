#pragma once
// The contact window: the operator's support e-mail address and phone number (the settings SupportEmail and
// SupportPhone) as the titles of an e-mail button, which starts the native feedback e-mail, and of the LINE and
// WhatsApp buttons, which copy the number.
#include <any>

#include "UI/RW307_contactUs.h"
#include "ui/window/BaseUI.h"

class ContactUsUICtrl;

class ContactUsUI : public BaseUI {
public:
    ContactUsUICtrl* ctrl = nullptr;
    UI::RW307_contactUs::com_contactUs* ui = nullptr;

protected:
    // Sets uiName and takes the owning controller.
    void Construct() override;
    void SetUIInfo(UIInfo& info) override;
    void OnInit() override {}
    void OnBind() override { ui = dynamic_cast<UI::RW307_contactUs::com_contactUs*>(baseUI.get()); }
    // Titles the buttons and binds them.
    void OnOpenBefore(const std::any& args) override;
    void OnOpen(const std::any&) override {}
    void OnClose() override {}
    void OnHide() override {}
    void OnDisplay(const std::any&) override {}
    void AddListener() override {}
    void RemoveListener() override {}
};
