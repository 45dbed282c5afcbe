#pragma once
// The controller of the toast: one toast at a time; a request while one shows is dropped.
#include "ui/common/TipsUI.h"
#include "ui/window/HeldUICtrl.h"

class TipsUICtrl : public HeldUICtrl<TipsUIRealize, UICtrlMsg::C_OpenTipsUI, UICtrlMsg::C_CloseTipsUI> {
public:
    // The UI-controller dispatcher, once the controller has initialised; none until then.
    static inline UICtrlDispatcher* tipsUiCtrlDispatcher = nullptr;

    void OnInit() override { tipsUiCtrlDispatcher = uiCtrlDispatcher; }
};
