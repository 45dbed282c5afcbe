#include "ui/common/GameLoadingUICtrl.h"

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/msg/AppMsg.h"

namespace {
using OnUIEvent = UICtrlDispatcher::OnEvent;
using OnAppEvent = AppDispatcher::OnEvent;
}  // namespace

void GameLoadingUICtrl::AddListener() {
    uiCtrlDispatcher->AddListener(UICtrlMsg::GameLoadingUI_Open, OnUIEvent::Bind<&GameLoadingUICtrl::OpenUI>(this));
    uiCtrlDispatcher->AddListener(UICtrlMsg::GameLoadingUI_Close, OnUIEvent::Bind<&GameLoadingUICtrl::CloseUI>(this));
    AppDispatcher::Instance().AddListener(AppMsg::UI_DisplayWaitTimeUI,
                                          OnAppEvent::Bind<&GameLoadingUICtrl::OpenUI>(this));
    AppDispatcher::Instance().AddListener(AppMsg::UI_HideWaitUI, OnAppEvent::Bind<&GameLoadingUICtrl::CloseUI>(this));
}

void GameLoadingUICtrl::RemoveListener() {
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::GameLoadingUI_Open, OnUIEvent::Bind<&GameLoadingUICtrl::OpenUI>(this));
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::GameLoadingUI_Close,
                                     OnUIEvent::Bind<&GameLoadingUICtrl::CloseUI>(this));
    AppDispatcher::Instance().RemoveListener(AppMsg::UI_DisplayWaitTimeUI,
                                             OnAppEvent::Bind<&GameLoadingUICtrl::OpenUI>(this));
    AppDispatcher::Instance().RemoveListener(AppMsg::UI_HideWaitUI,
                                             OnAppEvent::Bind<&GameLoadingUICtrl::CloseUI>(this));
}
