#pragma once
// The controller of the wait spinner, opened and closed from the UI-controller and the application ids.
#include "ui/common/GameLoadingUI.h"
#include "ui/window/HeldUICtrl.h"

class GameLoadingUICtrl
    : public HeldUICtrl<GameLoadingUI, UICtrlMsg::GameLoadingUI_Open, UICtrlMsg::GameLoadingUI_Close> {
protected:
    void DeclareListeners(Listeners& on) override;
};
