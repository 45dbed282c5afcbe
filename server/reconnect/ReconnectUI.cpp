/*
 * Drives the window by polling: each Update reads the connection state from WSNetMgr, passes it to
 * ShowState and then advances the countdown that StartCountDown set. ShowState acts only on a
 * change, rewriting the status text and restarting the timer that ends in ReportError. Retry
 * clicks go to the controller, which also starts and hides the countdown.
 */
#include "server/reconnect/ReconnectUI.h"

#include <cmath>
#include <memory>

#include "channel/ChannelMgr.h"
#include "framework/timer/TimerUtil.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Format.h"
#include "server/WSNetMgr.h"
#include "server/WSNetStateName.h"
#include "server/reconnect/ReconnectUICtrl.h"
#include "ui/mgr/UIMgr.h"

namespace {
using Action = SimpleTimer::Action;
using Handler = toolkit::EventListener::Handler;
}  // namespace

void ReconnectUI::Construct() {
    uiName = "ReconnectUI";
    ctrl = dynamic_cast<ReconnectUICtrl*>(baseUICtrl);
}

void ReconnectUI::SetUIInfo(UIInfo& info) {
    info.packageName = "CS603_gameWindows";
    info.assetName = "com_retry";
    info.layerType = UILayerType::System;
    info.isNeedUIMask = true;
    info.isClosetWorldRaycast = true;
    info.isTickUpdate = true;
}

void ReconnectUI::OnBind() {
    ui = dynamic_cast<UI::CS603_gameWindows::com_retry*>(baseUI.get());
}

void ReconnectUI::OnOpenBefore(const std::any&) {
    if (ui && ui->btn_retry)
        ui->btn_retry->onClick.Add(Handler::Bind<&ReconnectUI::OnRetryClick>(this));
}

void ReconnectUI::OnRetryClick(toolkit::EventContext& context) {
    if (ui && context.sender == ui->btn_retry && ctrl)
        ctrl->Retry();
}

void ReconnectUI::OnOpen(const std::any&) {
    HideCountDown();
}

void ReconnectUI::Update() {
    // Showing a state may close the window, and its controller lets go of it then.
    const std::shared_ptr<BaseUI> self = shared_from_this();
    ShowState(WSNetMgr::Instance().state());
    // Tested after ShowState, which may just have closed the window. Once time has run out, the
    // text is no longer rewritten.
    if (isClose || time <= 0)
        return;
    time -= engine::Time::DeltaTime();
    // Rounds up, so 2.3 s left reads as 3s, and 0s appears only once the time has run out.
    if (ui && ui->text_time)
        ui->text_time->SetText(runtime::Format("Please wait {0}s...", static_cast<int32_t>(std::ceil(time))));
}

void ReconnectUI::ShowState(WSNetState state) {
    if (state == wSNetState)
        return;
    if (state == WSNetState::NeedUpdate || state == WSNetState::MustUpdate) {
        if (ctrl)
            ctrl->CloseUI({});
        time = 0;
        return;
    }
    wSNetState = state;
    if (SimpleTimer* timer = TimerUtil::GlobalSimpleTimer()) {
        // Removing the pending report first restarts the delay, so a state that changes after 4 s
        // is not reported and the new one gets its full 5 s.
        timer->RemoveTimer(Action::Bind<&ReconnectUI::ReportError>(this));
        timer->AddTimer(ErrorReportDelay, Action::Bind<&ReconnectUI::ReportError>(this));
    }
    if (ui && ui->text_status)
        ui->text_status->SetText("Status :" + WSNetStateName(state));
}

void ReconnectUI::ReportError() {
    const UIMgr* mgr = UIMgr::Instance();
    const bool loadingShown = mgr && mgr->IsExistUI("LoadingUI");
    // The second part is inverted: it reads "False" while LoadingUI exists and "True" otherwise.
    ChannelMgr::Instance().SendStatisticEventWithParam(
        "network_error", WSNetStateName(WSNetMgr::Instance().state()) + "," + (loadingShown ? "False" : "True"));
}

void ReconnectUI::StartCountDown(int32_t seconds) {
    if (ui && ui->text_time)
        ui->text_time->SetAlpha(1);
    time = static_cast<float>(seconds);
}

void ReconnectUI::HideCountDown() {
    if (ui && ui->text_time)
        ui->text_time->SetAlpha(0);
}

void ReconnectUI::OnClose() {
    if (SimpleTimer* timer = TimerUtil::GlobalSimpleTimer())
        timer->RemoveTimer(Action::Bind<&ReconnectUI::ReportError>(this));
    // Without this reset, reopening in the same state would make ShowState return early, leaving
    // no report timer running.
    wSNetState = WSNetState::None;
}
