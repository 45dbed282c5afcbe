#include "ui/loading/LoadingUICtrl.h"

#include <cstdint>

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/timer/SimpleTimer.h"
#include "framework/timer/TimerUtil.h"
#include "server/common/CommonGlobal.h"

namespace {

using AppEvent = AppDispatcher::OnEvent;
using CtrlEvent = CtrlDispatcher::OnEvent;
using UICtrlEvent = UICtrlDispatcher::OnEvent;

}  // namespace

void LoadingUICtrl::AddListener() {
    UICtrlDispatcher& uiCtrl = UICtrlDispatcher::Instance();
    uiCtrl.AddListener(UICtrlMsg::Ctrl_LoadingOpen, UICtrlEvent::Bind<&LoadingUICtrl::OpenUI>(this));
    uiCtrl.AddListener(UICtrlMsg::Ctrl_LoadingClose, UICtrlEvent::Bind<&LoadingUICtrl::CloseUI>(this));
    AppDispatcher& app = AppDispatcher::Instance();
    app.AddListener(AppMsg::UI_DisplayLoadingUI, AppEvent::Bind<&LoadingUICtrl::OpenUI>(this));
    app.AddListener(AppMsg::UI_HideLoadingUI, AppEvent::Bind<&LoadingUICtrl::CloseUI>(this));
    app.AddListener(AppMsg::UI_SetLoadingUIProgress, AppEvent::Bind<&LoadingUICtrl::SetLoadingValue>(this));
    app.AddListener(AppMsg::System_ConfigInitError, AppEvent::Bind<&LoadingUICtrl::SetConfigInitFailed>(this));
    app.AddListener(AppMsg::Http_RequestConfiging, AppEvent::Bind<&LoadingUICtrl::AddDownTimeEvent>(this));
    CtrlDispatcher& ctrl = CtrlDispatcher::Instance();
    ctrl.AddListener(CtrlMsg::Login_Succeed, CtrlEvent::Bind<&LoadingUICtrl::RemoveDownTimeEvent>(this));
    ctrl.AddListener(CtrlMsg::Login_ReloginSucceed, CtrlEvent::Bind<&LoadingUICtrl::RemoveDownTimeEvent>(this));
}

void LoadingUICtrl::RemoveListener() {
    UICtrlDispatcher& uiCtrl = UICtrlDispatcher::Instance();
    uiCtrl.RemoveListener(UICtrlMsg::Ctrl_LoadingOpen, UICtrlEvent::Bind<&LoadingUICtrl::OpenUI>(this));
    uiCtrl.RemoveListener(UICtrlMsg::Ctrl_LoadingClose, UICtrlEvent::Bind<&LoadingUICtrl::CloseUI>(this));
    AppDispatcher& app = AppDispatcher::Instance();
    app.RemoveListener(AppMsg::UI_DisplayLoadingUI, AppEvent::Bind<&LoadingUICtrl::OpenUI>(this));
    app.RemoveListener(AppMsg::UI_HideLoadingUI, AppEvent::Bind<&LoadingUICtrl::CloseUI>(this));
    app.RemoveListener(AppMsg::UI_SetLoadingUIProgress, AppEvent::Bind<&LoadingUICtrl::SetLoadingValue>(this));
    app.RemoveListener(AppMsg::System_ConfigInitError, AppEvent::Bind<&LoadingUICtrl::SetConfigInitFailed>(this));
    app.RemoveListener(AppMsg::Http_RequestConfiging, AppEvent::Bind<&LoadingUICtrl::AddDownTimeEvent>(this));
    CtrlDispatcher& ctrl = CtrlDispatcher::Instance();
    ctrl.RemoveListener(CtrlMsg::Login_Succeed, CtrlEvent::Bind<&LoadingUICtrl::RemoveDownTimeEvent>(this));
    ctrl.RemoveListener(CtrlMsg::Login_ReloginSucceed, CtrlEvent::Bind<&LoadingUICtrl::RemoveDownTimeEvent>(this));
    RemoveDownTimeEvent({});
}

void LoadingUICtrl::OpenUI(const std::any& args) {
    OpenHeldUI<LoadingUIRealize>(ui, args);
}

void LoadingUICtrl::CloseUI(const std::any&) {
    CloseHeldUI(ui);
}

void LoadingUICtrl::SetLoadingValue(const std::any& args) {
    if (!ui || ui->IsDestroyed())
        return;
    const int32_t* value = std::any_cast<int32_t>(&args);
    if (!value) {
        LogUtil::LogError("[LoadingUICtrl]SetLoadingValue: the progress is not a whole percent; ignored");
        return;
    }
    ui->SetLoading(*value);
}

void LoadingUICtrl::SetConfigInitFailed(const std::any&) {
    CommonGlobal::ShowTips("Update configuration error");
}

void LoadingUICtrl::AddDownTimeEvent(const std::any&) {
    if (SimpleTimer* timer = TimerUtil::GlobalSimpleTimer())
        timer->AddTimer(DownTimeSeconds, SimpleTimer::Action::Bind<&LoadingUICtrl::OpenReconnectUI>(this));
}

void LoadingUICtrl::RemoveDownTimeEvent(const std::any&) {
    if (SimpleTimer* timer = TimerUtil::GlobalSimpleTimer())
        timer->RemoveTimer(SimpleTimer::Action::Bind<&LoadingUICtrl::OpenReconnectUI>(this));
}

void LoadingUICtrl::OpenReconnectUI() {
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::C_OpenReconnectUI);
}
