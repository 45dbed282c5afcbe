/*
 * Fetches the shared UI-controller dispatcher after the base class's own assignment.
 */
#include "ui/window/BaseUICtrl.h"

void BaseUICtrl::Assignment() {
    BaseCtrl::Assignment();
    uiCtrlDispatcher = &UICtrlDispatcher::Instance();
}
