#pragma once
// Collects named status values (the last one of a name counts) and named event counts, and reports them to the
// game server every 3 seconds while logged in, from the game start on. What is unsent at disposal is kept on the
// device and sent after the next game start. Kept and newly collected statistics are merged, never replaced:
// counts add up, and a value collected in this run wins over a kept one.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/module/BaseCtrl.h"
#include "framework/timer/TimerInfo.h"
#include "platform/runtime/OrderedMap.h"
#include "server/proto/C2SProtos.h"

class LoginModel;

class UserSessionCtrl : public BaseCtrl {
public:
    static constexpr const char* StatusKey = "UserSessionCtrl_status";
    static constexpr const char* EventsKey = "UserSessionCtrl_events";

    // The registered controller; null before it initialises and after it is disposed.
    static UserSessionCtrl* Instance() { return s_instance; }

    float statusTime = 3;
    float eventsTime = 3;
    runtime::OrderedMap<std::string, std::string> statusDict;
    runtime::OrderedMap<std::string, int32_t> eventsDict;
    std::shared_ptr<TimerInfo> statusTimer;
    std::shared_ptr<TimerInfo> eventsTimer;
    C2S_user_status c2s_user_Status;
    C2S_user_event c2S_user_Event;
    std::shared_ptr<LoginModel> loginModel;

    void StatisticState(const std::string& msg, int32_t value);
    void StatisticEvent(const std::string& msg);

    bool SendStatus();
    bool SendEvents();

    void OnInit() override;
    void OnDispose() override;

protected:
    void DeclareListeners(Listeners& on) override;

private:
    void OnGameStart(const std::any& param);
    void ReadCache();
    void CacheStatus();
    void CacheEvents();
    void DisposeTimers();

    static inline UserSessionCtrl* s_instance = nullptr;
};
