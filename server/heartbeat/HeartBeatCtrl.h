#pragma once
// Keeps the logged-in connection alive with a "C2S_heartbeat" every 6 seconds and the server clock in step with
// the login reply's `now` and each answer's `time`. At most one beat is outstanding. A beat still unanswered three
// intervals after it went out means a half-open link: "[HeartBeatCtrl]HeartBeat OverTime" is logged,
// AppMsg.WebSocketServer_HeatBeatOverTime (1106) posted and the connection closed, so the ordinary reconnect runs.
#include <any>
#include <cstdint>
#include <memory>

#include "framework/module/BaseCtrl.h"
#include "framework/timer/TimerInfo.h"
#include "server/proto/BaseJsonProto.h"
#include "server/proto/C2SProtos.h"

class LoginModel;

class HeartBeatCtrl : public BaseCtrl {
public:
    // Unanswered ticks after which the link counts as lost.
    static constexpr int32_t OverTimeTicks = 3;

    std::shared_ptr<LoginModel> userModel;
    int32_t heartBeatTime = 6;
    bool hasServerHeartBeat = true;
    C2S_heartbeat heartBeatMsg;
    std::shared_ptr<TimerInfo> heartBeatTimer;
    // A sent beat waits for its answer, and the ticks since it went out.
    bool isBeatOutstanding = false;
    int32_t unansweredTicks = 0;

    void SetHeartBeatTime(int32_t value) { heartBeatTime = value; }
    static void UpdateServerCurrTime(int32_t timestamp);

    void OnInit() override;
    void OnDispose() override;

protected:
    void DeclareListeners(Listeners& on) override;

private:
    void OnLoginSucceed(const std::any& param);
    void OnDisconnect(const std::any& param);
    void OnHeartBeat(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);
    void Tick();
    void StopTimer();
};
