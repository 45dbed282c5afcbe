/*
 * Adds to the window's inherited listeners one that closes it on BindLoginTokenFinish.
 */
#include "server/signin/LoginUICtrl.h"

#include "framework/msg/CtrlMsg.h"

void LoginUICtrl::DeclareListeners(Listeners& on) {
    HeldUICtrl::DeclareListeners(on);
    on.Id<&LoginUICtrl::CloseUI>(CtrlMsg::BindLoginTokenFinish);
}
