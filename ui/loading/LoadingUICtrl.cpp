#include "ui/loading/LoadingUICtrl.h"

#include <cstdint>

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/timer/SimpleTimer.h"
#include "framework/timer/TimerUtil.h"
#include "server/common/CommonGlobal.h"

void LoadingUICtrl::DeclareListeners(Listeners& on) {
    HeldUICtrl::DeclareListeners(on);
    on.Id<&LoadingUICtrl::OpenUI>(AppMsg::UI_DisplayLoadingUI);
    on.Id<&LoadingUICtrl::CloseUI>(AppMsg::UI_HideLoadingUI);
    on.Id<&LoadingUICtrl::SetLoadingValue>(AppMsg::UI_SetLoadingUIProgress);
    on.Id<&LoadingUICtrl::SetConfigInitFailed>(AppMsg::System_ConfigInitError);
    on.Id<&LoadingUICtrl::AddDownTimeEvent>(AppMsg::Http_RequestConfiging);
    on.Id<&LoadingUICtrl::RemoveDownTimeEvent>(CtrlMsg::Login_Succeed);
    on.Id<&LoadingUICtrl::RemoveDownTimeEvent>(CtrlMsg::Login_ReloginSucceed);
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
