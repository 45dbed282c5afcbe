#include "server/signin/LoginUICtrl.h"

#include "framework/msg/CtrlMsg.h"

namespace {
using OnUIEvent = UICtrlDispatcher::OnEvent;
using OnCtrlEvent = CtrlDispatcher::OnEvent;
}  // namespace

void LoginUICtrl::AddListener() {
    uiCtrlDispatcher->AddListener(UICtrlMsg::C_OpenLoginUI, OnUIEvent::Bind<&LoginUICtrl::OpenUI>(this));
    uiCtrlDispatcher->AddListener(UICtrlMsg::C_CloseLoginUI, OnUIEvent::Bind<&LoginUICtrl::CloseUI>(this));
    ctrlDispatcher->AddListener(CtrlMsg::BindLoginTokenFinish, OnCtrlEvent::Bind<&LoginUICtrl::CloseUI>(this));
}

void LoginUICtrl::RemoveListener() {
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::C_OpenLoginUI, OnUIEvent::Bind<&LoginUICtrl::OpenUI>(this));
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::C_CloseLoginUI, OnUIEvent::Bind<&LoginUICtrl::CloseUI>(this));
    ctrlDispatcher->RemoveListener(CtrlMsg::BindLoginTokenFinish, OnCtrlEvent::Bind<&LoginUICtrl::CloseUI>(this));
}
