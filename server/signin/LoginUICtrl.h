#pragma once
// The controller of the sign-in window: opened by C_OpenLoginUI, closed by C_CloseLoginUI and by a completed
// account binding.
#include "server/signin/LoginUI.h"
#include "ui/window/HeldUICtrl.h"

class LoginUICtrl : public HeldUICtrl<LoginUIRealize, UICtrlMsg::C_OpenLoginUI, UICtrlMsg::C_CloseLoginUI> {
protected:
    void DeclareListeners(Listeners& on) override;
};
