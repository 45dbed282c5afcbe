/*
 * Adds the application's wait messages to the inherited listeners, so either pair of ids drives
 * the window.
 */
#include "ui/common/GameLoadingUICtrl.h"

#include "framework/msg/AppMsg.h"

void GameLoadingUICtrl::DeclareListeners(Listeners& on) {
    HeldUICtrl::DeclareListeners(on);
    on.Id<&GameLoadingUICtrl::OpenUI>(AppMsg::UI_DisplayWaitTimeUI);
    on.Id<&GameLoadingUICtrl::CloseUI>(AppMsg::UI_HideWaitUI);
}
