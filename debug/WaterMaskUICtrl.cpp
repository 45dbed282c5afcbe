/*
 * Ties the watermark's open and close messages to the controller's OpenUI and CloseUI. Each
 * removal binds the same message, method and object as its addition, so the two lists must change
 * together.
 */
#include "debug/WaterMaskUICtrl.h"

namespace {
using OnEvent = UICtrlDispatcher::OnEvent;
}

void WaterMaskUICtrl::AddListener() {
    uiCtrlDispatcher->AddListener(UICtrlMsg::WaterMaskUI_Open, OnEvent::Bind<&WaterMaskUICtrl::OpenUI>(this));
    uiCtrlDispatcher->AddListener(UICtrlMsg::WaterMaskUI_Close, OnEvent::Bind<&WaterMaskUICtrl::CloseUI>(this));
}

void WaterMaskUICtrl::RemoveListener() {
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::WaterMaskUI_Open, OnEvent::Bind<&WaterMaskUICtrl::OpenUI>(this));
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::WaterMaskUI_Close, OnEvent::Bind<&WaterMaskUICtrl::CloseUI>(this));
}
