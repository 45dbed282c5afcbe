/*
 * Passes a toast text to the tips controller's dispatcher, or drops it while there is none.
 */
#include "rewards/RWGlobal.h"

#include <any>

#include "framework/msg/UICtrlMsg.h"
#include "ui/common/TipsUICtrl.h"

void RWGlobal::ShowToast(const std::string& text) {
    if (UICtrlDispatcher* dispatcher = TipsUICtrl::tipsUiCtrlDispatcher)
        dispatcher->Dispatch(UICtrlMsg::C_OpenTipsUI, std::any(text));
}
