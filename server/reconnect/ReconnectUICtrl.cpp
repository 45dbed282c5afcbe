#include "server/reconnect/ReconnectUICtrl.h"

#include <cstdint>

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/msg/AppMsg.h"
#include "framework/msg/CtrlMsg.h"
#include "framework/timer/TimerUtil.h"
#include "server/WSNetMgr.h"
#include "server/login/LoginCtrl.h"

namespace {
using OnUIEvent = UICtrlDispatcher::OnEvent;
using OnCtrlEvent = CtrlDispatcher::OnEvent;
using OnAppEvent = AppDispatcher::OnEvent;
using Action = SimpleTimer::Action;

constexpr AppMsgId ConnectionLost[] = {AppMsg::WebSocketServer_ConnectNoNetwork, AppMsg::WebSocketServer_ConnectFailed,
                                       AppMsg::WebSocketServer_Disconnect, AppMsg::WebSocketServer_Exception,
                                       AppMsg::WebSocketServer_HeatBeatOverTime};
}  // namespace

void ReconnectUICtrl::OpenUI(const std::any& args) {
    if (!openStatus)
        return;
    OpenHeldUI<ReconnectUI>(ui, args);
}

void ReconnectUICtrl::CloseUI(const std::any&) {
    if (!IsOpen())
        return;
    CloseHeldUI(ui);
    uiCtrlDispatcher->Dispatch(UICtrlMsg::GameLoadingUI_Close);
}

void ReconnectUICtrl::AllowAndOpen(const std::any&) {
    if (WSNetMgr::Instance().state() == WSNetState::LoginSuccess)
        return;
    openStatus = true;
    OpenUI({});
}

void ReconnectUICtrl::ForbidOpen(const std::any&) {
    openStatus = false;
}

void ReconnectUICtrl::Retry() {
    if (LoginCtrl* login = LoginCtrl::Instance())
        login->ConnectLogin();
    else
        LogUtil::LogError("[ReconnectUICtrl]Retry: no login controller");
    uiCtrlDispatcher->Dispatch(UICtrlMsg::GameLoadingUI_Open);
}

void ReconnectUICtrl::OnReloginWaitDelay(const std::any& args) {
    OpenUI({});
    const auto* seconds = std::any_cast<int32_t>(&args);
    if (!seconds) {
        LogUtil::LogError("[ReconnectUICtrl]Login_ReloginWaitDelay without its seconds");
        return;
    }
    if (IsOpen())
        ui->StartCountDown(*seconds);
}

void ReconnectUICtrl::OnReloginWaitDelayEnd(const std::any&) {
    OpenUI({});
    if (IsOpen())
        ui->HideCountDown();
}

void ReconnectUICtrl::OnConnectionLost(const std::any&) {
    uiCtrlDispatcher->Dispatch(UICtrlMsg::GameLoadingUI_Close);
    OpenUI({});
}

void ReconnectUICtrl::OnConnectStart(const std::any&) {
    if (SimpleTimer* timer = TimerUtil::GlobalSimpleTimer())
        timer->AddTimer(ConnectOpenDelay, Action::Bind<&ReconnectUICtrl::OnConnectStartTimeout>(this));
}

void ReconnectUICtrl::OnConnectStartTimeout() {
    AllowAndOpen();
}

void ReconnectUICtrl::OnDispose() {
    if (SimpleTimer* timer = TimerUtil::GlobalSimpleTimer())
        timer->RemoveTimer(Action::Bind<&ReconnectUICtrl::OnConnectStartTimeout>(this));
}

void ReconnectUICtrl::AddListener() {
    uiCtrlDispatcher->AddListener(UICtrlMsg::C_OpenReconnectUI, OnUIEvent::Bind<&ReconnectUICtrl::OpenUI>(this));
    uiCtrlDispatcher->AddListener(UICtrlMsg::C_CloseReconnectUI, OnUIEvent::Bind<&ReconnectUICtrl::CloseUI>(this));
    uiCtrlDispatcher->AddListener(UICtrlMsg::OpenReconnectFunc, OnUIEvent::Bind<&ReconnectUICtrl::AllowAndOpen>(this));
    uiCtrlDispatcher->AddListener(UICtrlMsg::CloseReconnectFunc, OnUIEvent::Bind<&ReconnectUICtrl::ForbidOpen>(this));
    ctrlDispatcher->AddListener(CtrlMsg::Login_Succeed, OnCtrlEvent::Bind<&ReconnectUICtrl::CloseUI>(this));
    ctrlDispatcher->AddListener(CtrlMsg::Login_ReloginSucceed, OnCtrlEvent::Bind<&ReconnectUICtrl::CloseUI>(this));
    ctrlDispatcher->AddListener(CtrlMsg::Login_ReloginWaitDelay,
                                OnCtrlEvent::Bind<&ReconnectUICtrl::OnReloginWaitDelay>(this));
    ctrlDispatcher->AddListener(CtrlMsg::Login_ReloginWaitDelayEnd,
                                OnCtrlEvent::Bind<&ReconnectUICtrl::OnReloginWaitDelayEnd>(this));
    AppDispatcher& app = AppDispatcher::Instance();
    for (AppMsgId id : ConnectionLost)
        app.AddListener(id, OnAppEvent::Bind<&ReconnectUICtrl::OnConnectionLost>(this));
    app.AddListener(AppMsg::WebSocketServer_ConnectStart, OnAppEvent::Bind<&ReconnectUICtrl::OnConnectStart>(this));
}

void ReconnectUICtrl::RemoveListener() {
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::C_OpenReconnectUI, OnUIEvent::Bind<&ReconnectUICtrl::OpenUI>(this));
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::C_CloseReconnectUI, OnUIEvent::Bind<&ReconnectUICtrl::CloseUI>(this));
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::OpenReconnectFunc,
                                     OnUIEvent::Bind<&ReconnectUICtrl::AllowAndOpen>(this));
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::CloseReconnectFunc,
                                     OnUIEvent::Bind<&ReconnectUICtrl::ForbidOpen>(this));
    ctrlDispatcher->RemoveListener(CtrlMsg::Login_Succeed, OnCtrlEvent::Bind<&ReconnectUICtrl::CloseUI>(this));
    ctrlDispatcher->RemoveListener(CtrlMsg::Login_ReloginSucceed, OnCtrlEvent::Bind<&ReconnectUICtrl::CloseUI>(this));
    ctrlDispatcher->RemoveListener(CtrlMsg::Login_ReloginWaitDelay,
                                   OnCtrlEvent::Bind<&ReconnectUICtrl::OnReloginWaitDelay>(this));
    ctrlDispatcher->RemoveListener(CtrlMsg::Login_ReloginWaitDelayEnd,
                                   OnCtrlEvent::Bind<&ReconnectUICtrl::OnReloginWaitDelayEnd>(this));
    AppDispatcher& app = AppDispatcher::Instance();
    for (AppMsgId id : ConnectionLost)
        app.RemoveListener(id, OnAppEvent::Bind<&ReconnectUICtrl::OnConnectionLost>(this));
    app.RemoveListener(AppMsg::WebSocketServer_ConnectStart, OnAppEvent::Bind<&ReconnectUICtrl::OnConnectStart>(this));
}
