/*
 * Turns connection and login messages into opening, closing and counting down on one held window.
 * Every opening passes through OpenUI and its openStatus gate, which ForbidOpen shuts and
 * AllowAndOpen lifts. A started connect also arms a timer that ends in AllowAndOpen, so a slow
 * connect lifts an earlier ban. The wait spinner is steered alongside through GameLoadingUI
 * messages.
 */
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
using Action = SimpleTimer::Action;

// DeclareListeners subscribes OnConnectionLost to each entry, so a further kind of loss only needs
// adding here.
constexpr AppMsgId ConnectionLost[] = {AppMsg::WebSocketServer_ConnectNoNetwork, AppMsg::WebSocketServer_ConnectFailed,
                                       AppMsg::WebSocketServer_Disconnect, AppMsg::WebSocketServer_Exception,
                                       AppMsg::WebSocketServer_HeatBeatOverTime};
}  // namespace

void ReconnectUICtrl::OpenUI(const std::any& args) {
    if (!openStatus)
        return;
    OpenHeldUI<ReconnectUI>(ui, args);
}

// With no window open this returns before the dispatch, so a login that never needed the window
// sends no spinner message from here.
void ReconnectUICtrl::CloseUI(const std::any&) {
    if (!IsOpen())
        return;
    CloseHeldUI(ui);
    uiCtrlDispatcher->Dispatch(UICtrlMsg::GameLoadingUI_Close);
}

void ReconnectUICtrl::AllowAndOpen(const std::any&) {
    // A login does not cancel the timer armed by OnConnectStart; this test makes a late firing do
    // nothing, leaving openStatus as it was.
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
    // The pointer form of any_cast gives null on a missing or differently typed argument instead
    // of throwing; the window has been opened by then, just without a countdown.
    const auto* seconds = std::any_cast<int32_t>(&args);
    if (!seconds) {
        LogUtil::LogError("[ReconnectUICtrl]Login_ReloginWaitDelay without its seconds");
        return;
    }
    // OpenUI does nothing while opening is forbidden, so ui may be used only after this check.
    if (IsOpen())
        ui->StartCountDown(*seconds);
}

void ReconnectUICtrl::OnReloginWaitDelayEnd(const std::any&) {
    OpenUI({});
    if (IsOpen())
        ui->HideCountDown();
}

void ReconnectUICtrl::OnConnectionLost(const std::any&) {
    // Dispatched directly because CloseUI would skip it when no window is open; the spinner is
    // told to close even while opening is forbidden.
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
    // The timer is global and the action is bound to this controller, so a pending one must not
    // outlast it.
    if (SimpleTimer* timer = TimerUtil::GlobalSimpleTimer())
        timer->RemoveTimer(Action::Bind<&ReconnectUICtrl::OnConnectStartTimeout>(this));
}

void ReconnectUICtrl::DeclareListeners(Listeners& on) {
    HeldUICtrl::DeclareListeners(on);
    on.Id<&ReconnectUICtrl::AllowAndOpen>(UICtrlMsg::OpenReconnectFunc);
    on.Id<&ReconnectUICtrl::ForbidOpen>(UICtrlMsg::CloseReconnectFunc);
    on.Id<&ReconnectUICtrl::CloseUI>(CtrlMsg::Login_Succeed);
    on.Id<&ReconnectUICtrl::CloseUI>(CtrlMsg::Login_ReloginSucceed);
    on.Id<&ReconnectUICtrl::OnReloginWaitDelay>(CtrlMsg::Login_ReloginWaitDelay);
    on.Id<&ReconnectUICtrl::OnReloginWaitDelayEnd>(CtrlMsg::Login_ReloginWaitDelayEnd);
    for (AppMsgId id : ConnectionLost)
        on.Id<&ReconnectUICtrl::OnConnectionLost>(id);
    on.Id<&ReconnectUICtrl::OnConnectStart>(AppMsg::WebSocketServer_ConnectStart);
}
