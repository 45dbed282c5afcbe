/*
 * Connects the toast controller to its open and close messages. Removal repeats the ids and
 * method-object pairs used for adding, so a message added to one list belongs in both.
 */
#include "ui/common/TipsUICtrl.h"

namespace {
using OnEvent = UICtrlDispatcher::OnEvent;
}

void TipsUICtrl::AddListener() {
    uiCtrlDispatcher->AddListener(UICtrlMsg::C_OpenTipsUI, OnEvent::Bind<&TipsUICtrl::OpenUI>(this));
    uiCtrlDispatcher->AddListener(UICtrlMsg::C_CloseTipsUI, OnEvent::Bind<&TipsUICtrl::CloseUI>(this));
}

void TipsUICtrl::RemoveListener() {
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::C_OpenTipsUI, OnEvent::Bind<&TipsUICtrl::OpenUI>(this));
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::C_CloseTipsUI, OnEvent::Bind<&TipsUICtrl::CloseUI>(this));
}
