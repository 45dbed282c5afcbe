#include "server/heartbeat/HeartBeatCtrl.h"

#include "channel/ChannelMgr.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "framework/msg/AppMsg.h"
#include "framework/timer/TimerUtil.h"
#include "server/WSNetMgr.h"
#include "server/login/LoginModel.h"
#include "server/proto/S2CProtos.h"
#include "services/time/DateTimeMgr.h"

namespace {
constexpr double HeartBeatDelayLimit = 60000;
}  // namespace

void HeartBeatCtrl::UpdateServerCurrTime(int32_t timestamp) {
    if (DateTimeMgr::HasInstance())
        DateTimeMgr::Instance().SetServerCurrTimestamp(timestamp);
}

void HeartBeatCtrl::OnInit() {
    userModel = ModuleMgr::Instance().GetModel<LoginModel>("LoginModel");
}

void HeartBeatCtrl::OnDispose() {
    StopTimer();
}

void HeartBeatCtrl::DeclareListeners(Listeners& on) {
    on.Id<&HeartBeatCtrl::OnLoginSucceed>(CtrlMsg::Login_Succeed);
    on.Id<&HeartBeatCtrl::OnLoginSucceed>(CtrlMsg::Login_ReloginSucceed);
    on.Id<&HeartBeatCtrl::OnDisconnect>(AppMsg::WebSocketServer_Disconnect);
    on.Server<&HeartBeatCtrl::OnHeartBeat>("S2C_heartbeat", ListenAs::Priority);
}

void HeartBeatCtrl::OnLoginSucceed(const std::any&) {
    hasServerHeartBeat = true;
    isBeatOutstanding = false;
    unansweredTicks = 0;
    if (userModel && userModel->loginData)
        UpdateServerCurrTime(userModel->loginData->now);
    StopTimer();
    if (Timer* timer = TimerUtil::GlobalTimer())
        heartBeatTimer = timer->AddLoopTimer(static_cast<float>(heartBeatTime), [this](TimerInfo&) { Tick(); });
}

void HeartBeatCtrl::OnDisconnect(const std::any&) {
    StopTimer();
}

void HeartBeatCtrl::StopTimer() {
    if (heartBeatTimer) {
        heartBeatTimer->Dispose();
        heartBeatTimer.reset();
    }
    isBeatOutstanding = false;
    unansweredTicks = 0;
}

void HeartBeatCtrl::Tick() {
    if (!hasServerHeartBeat) {
        if (!isBeatOutstanding || ++unansweredTicks < OverTimeTicks)
            return;
        LogUtil::LogWarning("[HeartBeatCtrl]HeartBeat OverTime");
        StopTimer();
        AppDispatcher::Instance().Dispatch(AppMsg::WebSocketServer_HeatBeatOverTime);
        if (WSNetMgr::HasInstance())
            WSNetMgr::Instance().Close();
        return;
    }
    hasServerHeartBeat = false;
    if (heartBeatMsg.Send()) {
        isBeatOutstanding = true;
        unansweredTicks = 0;
        ChannelMgr::Instance().StartStatisticTimeEvent("networkavailable_delay");
    }
}

void HeartBeatCtrl::OnHeartBeat(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) {
    const auto beat = std::dynamic_pointer_cast<S2C_heartbeat>(msg);
    if (!beat || !beat->err.empty())
        return;
    hasServerHeartBeat = true;
    isBeatOutstanding = false;
    unansweredTicks = 0;
    UpdateServerCurrTime(beat->data.time);
    ChannelMgr::Instance().EndStatisticTimeEvent("networkavailable_delay", HeartBeatDelayLimit, false);
}
