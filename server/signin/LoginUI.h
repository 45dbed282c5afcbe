#pragma once
// The sign-in window: Facebook and Google sign-in through the platform channel, on the Top layer over a mask
// with the open and close animation.
#include <any>

#include "UI/CS603_gameWindows.h"
#include "ui/window/BaseUI.h"

class LoginUICtrl;

class LoginUI : public BaseUI {
public:
    toolkit::GButton* btn_facebookLogin = nullptr;
    toolkit::GButton* btn_googleLogin = nullptr;
    LoginUICtrl* ctrl = nullptr;
    UI::CS603_gameWindows::com_login* ui = nullptr;

protected:
    // Sets uiName and takes the owning controller.
    void Construct() override;
    void SetUIInfo(UIInfo& info) override;
    void OnInit() override {}
    void OnBind() override;
    void OnOpenBefore(const std::any& args) override;
    void OnOpen(const std::any&) override {}
    void OnClose() override {}
    void OnHide() override {}
    void OnDisplay(const std::any&) override {}
    void AddListener() override {}
    void RemoveListener() override {}
};

// The window actually made: takes the two sign-in buttons from the component when it binds.
class LoginUIRealize : public LoginUI {
protected:
    void OnBind() override;
};
