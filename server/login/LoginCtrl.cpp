// The login controller's life cycle, connecting and the automatic reconnection.
#include "server/login/LoginCtrl.h"

#include <algorithm>

#include "channel/Channel.h"
#include "channel/ChannelMgr.h"
#include "framework/app/App.h"
#include "framework/app/AppGlobal.h"
#include "framework/app/FApplication.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/ChannelDispatcher.h"
#include "framework/dispatcher/MainThreadDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "framework/msg/AppMsg.h"
#include "framework/msg/ChannelRawMsg.h"
#include "framework/msg/MainThreadMsg.h"
#include "framework/timer/TimerUtil.h"
#include "server/NetConst.h"
#include "server/WSNetMgr.h"
#include "server/info/InfoModel.h"
#include "server/login/LoginModel.h"
#include "server/net/WSNetDispatcher.h"

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Answers false while there is no connection manager, so callers need no check of their own.
bool IsConnected() {
    return WSNetMgr::HasInstance() && WSNetMgr::Instance().isConnected;
}

bool IsAppPause() {
    const FApplication* application = App::currApplication.Get();
    return application && application->IsAppPause();
}

}  // namespace

// Doubles from 1 s for each refusal after the first, up to the cap: four refusals give 1, 2, 4, 8
// if the cap allows it. Zero or one refusal gives 1 s. The loop stops at the cap, so a large count
// cannot overflow.
int32_t LoginCtrl::RefusedLoginDelay(int32_t refusals) {
    int32_t delay = 1;
    for (int32_t i = 1; i < refusals && delay < MaxAutoReConnectDelayTime; ++i)
        delay = std::min(delay * 2, MaxAutoReConnectDelayTime);
    return delay;
}

// Keeps the first four bytes for the log, so "12345678" becomes "1234…". An empty or shorter uid
// is accepted, because substr clamps the length.
std::string LoginCtrl::MaskedUid(const std::string& uid) {
    return uid.substr(0, 4) + "\u2026";
}

void LoginCtrl::OnInit() {
    s_instance = this;
    ModuleMgr& modules = ModuleMgr::Instance();
    loginModel = modules.GetModel<LoginModel>("LoginModel");
    infoModel = modules.GetModel<InfoModel>("InfoModel");
}

void LoginCtrl::OnDispose() {
    // The timers hold actions bound to this object, so they must go before it does. The two timer
    // objects are looked up separately, and either may be absent.
    if (SimpleTimer* timer = TimerUtil::GlobalSimpleTimer()) {
        timer->RemoveTimer(SimpleTimer::Action::Bind<&LoginCtrl::OnAutoReConnect>(this));
        timer->RemoveTimer(SimpleTimer::Action::Bind<&LoginCtrl::OnDelayDownConfig>(this));
    }
    if (SimpleTimer* timer = TimerUtil::GamePlaySimpleTimer())
        timer->RemoveTimer(SimpleTimer::Action::Bind<&LoginCtrl::OnDelayLoginEnd>(this));
    if (s_instance == this)
        s_instance = nullptr;
}

void LoginCtrl::DeclareListeners(Listeners& on) {
    on.Id<&LoginCtrl::OnNetworkStatusChangedTrue>(ChannelRawMsg::NetworkStatusChanged_True, ListenAs::Priority);
    on.Id<&LoginCtrl::OnConnectFailed>(AppMsg::WebSocketServer_ConnectFailed, ListenAs::Priority);
    on.Id<&LoginCtrl::OnDisconnect>(AppMsg::WebSocketServer_Disconnect, ListenAs::Priority);
    on.Id<&LoginCtrl::OnException>(AppMsg::WebSocketServer_Exception, ListenAs::Priority);
    on.Id<&LoginCtrl::OnAppPauseFalse>(MainThreadMsg::App_Pause_False, ListenAs::Priority);
    on.Server<&LoginCtrl::OnLoginReply>("S2C_reg_login", ListenAs::Priority);
}

// Returns whether a connection attempt began, not whether the login succeeded; the login request
// is sent later from the callback. During a login delay it refuses before touching any state.
bool LoginCtrl::ConnectLogin() {
    if (isDelayLogin) {
        LogUtil::Log("[LoginCtrl]ConnectLogin Fail: Need DelayLogin");
        return false;
    }
    LogUtil::Log("[LoginCtrl]ConnectLogin");
    AppGlobal::IsLoginSucceed = false;
    if (!WSNetMgr::HasInstance()) {
        LogUtil::LogError("[LoginCtrl]ConnectLogin: no connection manager");
        return false;
    }
    // The callback may come after this controller was disposed or replaced, so it sends the
    // request only while this one is still registered.
    const bool started = WSNetMgr::Instance().Connect([this] {
        if (s_instance == this)
            SendLoginReq();
    });
    // The no-network message is left for the case where nothing started, the network is down and
    // no connection exists. A refused start with the network up just returns false, which
    // OnAutoReConnect takes as a reason to try again.
    if (started || NetConst::IsNetAvailable() || IsConnected()) {
        ChannelMgr::Instance().StartStatisticTimeEvent("networkavailable_connect_delay");
        return started;
    }
    AppDispatcher::Instance().Dispatch(AppMsg::WebSocketServer_ConnectNoNetwork);
    return false;
}

// Starts the back-off afresh. Clearing isAutoReConnecting is what lets the next AutoReConnectLogin
// past its guard.
void LoginCtrl::ResumeAutoReConnect() {
    isAutoReConnecting = false;
    autoReConnectTimes = 0;
    autoReConnectDelayTime = 1;
}

void LoginCtrl::OnNetworkStatusChangedTrue(const std::any&) {
    ResetAndReConnect();
}

void LoginCtrl::OnConnectFailed(const std::any&) {
    ResetAndReConnect();
}

void LoginCtrl::OnDisconnect(const std::any&) {
    ResetAndReConnect();
}

void LoginCtrl::OnException(const std::any&) {
    ChannelMgr::Instance().SendStatisticEventWithParam("networkavailable_connect_error",
                                                       Channel::Current ? Channel::Current->network() : "");
    ResetAndReConnect();
}

void LoginCtrl::OnAppPauseFalse(const std::any&) {
    // AutoReConnectLogin schedules nothing while the app is paused, so a connection lost in that
    // time is picked up here on return.
    if (!IsConnected() && NetConst::IsNetAvailable())
        ResetAndReConnect();
}

// The order matters: the reset puts the delay at 1 s, and a refusal then replaces it. The first
// attempt after a reset does not double the delay, so three refusals wait 4 s, cap permitting. The
// refusal mark is used up by one pass.
void LoginCtrl::ResetAndReConnect() {
    ResumeAutoReConnect();
    if (isLoginRefusedClose) {
        // The close that follows a refusal waits by the refusals, not the ordinary 1 s.
        isLoginRefusedClose = false;
        autoReConnectDelayTime = RefusedLoginDelay(refusedLoginTimes);
    }
    AutoReConnectLogin();
}

void LoginCtrl::AutoReConnectLogin() {
    const bool paused = IsAppPause();
    const bool connected = IsConnected();
    const bool netAvailable = NetConst::IsNetAvailable();
    LogUtil::LogFormat(
        "[LoginCtrl]AutoReConnectLogin IsAppPause:{0} IsConnected:{1} IsNetAvailable:{2} isDelayLogin:{3} "
        "isAutoReConnecting:{4}",
        BoolText(paused), BoolText(connected), BoolText(netAvailable), BoolText(isDelayLogin),
        BoolText(isAutoReConnecting));
    // Cleared even when nothing gets scheduled below, so calling this always marks the player as
    // not logged in.
    AppGlobal::IsLoginSucceed = false;
    if (paused || connected || !netAvailable || isDelayLogin || isAutoReConnecting)
        return;
    // Checked before isAutoReConnecting is set; with the flag set and no timer to run the attempt,
    // later calls would be turned away.
    SimpleTimer* timer = TimerUtil::GlobalSimpleTimer();
    if (!timer)
        return;
    isAutoReConnecting = true;
    ++autoReConnectTimes;
    // The first attempt uses the delay as it stands and each further one doubles it, so repeated
    // failed starts wait 1, 2, 4, 8 s and so on up to the cap.
    if (autoReConnectTimes > 1)
        autoReConnectDelayTime = autoReConnectDelayTime * 2 < MaxAutoReConnectDelayTime ? autoReConnectDelayTime * 2
                                                                                        : MaxAutoReConnectDelayTime;
    timer->AddTimer(static_cast<float>(autoReConnectDelayTime),
                    SimpleTimer::Action::Bind<&LoginCtrl::OnAutoReConnect>(this));
}

void LoginCtrl::OnAutoReConnect() {
    if (IsConnected() || isDelayLogin)
        return;
    const bool started = ConnectLogin();
    // A start that fails at once is rescheduled here, with the flag cleared first because the
    // guard would otherwise return. The attempt count is kept, so the wait grows. An attempt that
    // did start is left to the connection messages, and a missing network to
    // NetworkStatusChanged_True.
    if (!started && !IsConnected() && NetConst::IsNetAvailable()) {
        isAutoReConnecting = false;
        AutoReConnectLogin();
    }
}

void LoginCtrl::OnDelayLoginEnd() {
    // Cleared first, since ConnectLogin refuses while it is set. The end of the delay is announced
    // whether or not the connection started.
    isDelayLogin = false;
    ConnectLogin();
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Login_ReloginWaitDelayEnd);
}
