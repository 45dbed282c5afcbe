#pragma once
// The controller of the exit-to-retain window: opened by the main menu's quit request (RW_TryQuitApp) and by its
// own open id, closed by its close id and its earn buttons. It opens nothing while the window is open.
#include <any>
#include <memory>

#include "rewards/exit/ExitToRetainModel.h"
#include "rewards/exit/ExitToRetainUI.h"
#include "ui/window/HeldUICtrl.h"

class ExitToRetainUICtrl
    : public HeldUICtrl<ExitToRetainUI, UICtrlMsg::RW_ExitToRetainUI_Open, UICtrlMsg::RW_ExitToRetainUI_Close> {
public:
    std::shared_ptr<ExitToRetainModel> model;

    // Opens the window, then shows page 0 with the value of the coin balance while the gift switch is on, else
    // page 1.
    void OpenUI(const std::any& args) override;
    // Takes the model.
    void OnInit() override;

protected:
    void DeclareListeners(Listeners& on) override;
};
