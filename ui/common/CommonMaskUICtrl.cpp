/*
 * Subscribes the mask controller to its open and close messages. Removal builds its delegates from
 * the same methods and object as the adding did, so both lists have to change together.
 */
#include "ui/common/CommonMaskUICtrl.h"

namespace {
using OnEvent = UICtrlDispatcher::OnEvent;
}

void CommonMaskUICtrl::AddListener() {
    uiCtrlDispatcher->AddListener(UICtrlMsg::RW_CommonMaskUI_Open, OnEvent::Bind<&CommonMaskUICtrl::OpenUI>(this));
    uiCtrlDispatcher->AddListener(UICtrlMsg::RW_CommonMaskUI_Close, OnEvent::Bind<&CommonMaskUICtrl::CloseUI>(this));
}

void CommonMaskUICtrl::RemoveListener() {
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::RW_CommonMaskUI_Open, OnEvent::Bind<&CommonMaskUICtrl::OpenUI>(this));
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::RW_CommonMaskUI_Close, OnEvent::Bind<&CommonMaskUICtrl::CloseUI>(this));
}
