#include "framework/scene/CommonInitCtrl.h"

#include "server/common/CommonGlobal.h"

void CommonInitCtrl::AddListener() {
    CtrlDispatcher& ctrl = CtrlDispatcher::Instance();
    ctrl.AddListener(CtrlMsg::Preferences_Inited,
                     CtrlDispatcher::OnEvent::Bind<&CommonInitCtrl::InitCommonTools>(this));
    ctrl.AddListener(CtrlMsg::Module_InviteCountChange,
                     CtrlDispatcher::OnEvent::Bind<&CommonInitCtrl::SaveInviteTask>(this));
}

void CommonInitCtrl::RemoveListener() {
    CtrlDispatcher& ctrl = CtrlDispatcher::Instance();
    ctrl.RemoveListener(CtrlMsg::Preferences_Inited,
                        CtrlDispatcher::OnEvent::Bind<&CommonInitCtrl::InitCommonTools>(this));
    ctrl.RemoveListener(CtrlMsg::Module_InviteCountChange,
                        CtrlDispatcher::OnEvent::Bind<&CommonInitCtrl::SaveInviteTask>(this));
}

void CommonInitCtrl::InitCommonTools(const std::any&) {
    CommonGlobal::Instance().Init();
}
