/*
 * Binds two controller messages to their handlers, of which the preferences one initialises
 * CommonGlobal and ignores its argument.
 */
#include "framework/scene/CommonInitCtrl.h"

#include "server/common/CommonGlobal.h"

void CommonInitCtrl::DeclareListeners(Listeners& on) {
    on.Id<&CommonInitCtrl::InitCommonTools>(CtrlMsg::Preferences_Inited);
    on.Id<&CommonInitCtrl::SaveInviteTask>(CtrlMsg::Module_InviteCountChange);
}

void CommonInitCtrl::InitCommonTools(const std::any&) {
    CommonGlobal::Instance().Init();
}
