#pragma once
// The privacy notice window of the UI toolkit: a link to the policy, a not-now button and an agree button. It is
// declared, but nothing creates it; should it ever be bound, only its agree button records the agreement.
#include <any>
#include <memory>

#include "UI/RW308_privacyNotice.h"
#include "ui/window/BaseUI.h"

class PrivacyNoticeModel;
class PrivacyNoticeUICtrl;

class PrivacyNoticeUI : public BaseUI {
public:
    PrivacyNoticeUICtrl* ctrl = nullptr;
    std::shared_ptr<PrivacyNoticeModel> model;
    UI::RW308_privacyNotice::com_privacyNotice* ui = nullptr;

protected:
    // Sets uiName and takes the controller and its model.
    void Construct() override;
    void SetUIInfo(UIInfo& info) override;
    void OnInit() override {}
    // Binds the buttons and hides the two buttons' images.
    void OnBind() override;
    void OnOpenBefore(const std::any&) override {}
    void OnOpen(const std::any&) override {}
    void OnClose() override {}
    void OnHide() override {}
    void OnDisplay(const std::any&) override {}
    void AddListener() override {}
    void RemoveListener() override {}
};
