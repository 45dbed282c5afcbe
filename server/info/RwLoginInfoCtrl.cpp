/*
 * Tracks whether the player is logged in by listening to login and disconnect messages and keeping
 * the answer in a static flag. The flag outlives a controller, so both OnInit and OnDispose put it
 * back to false.
 */
#include "server/info/RwLoginInfoCtrl.h"

#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "framework/msg/AppMsg.h"
#include "server/login/LoginModel.h"

void RwLoginInfoCtrl::OnInit() {
    s_instance = this;
    s_isConnected = false;
    loginModel = ModuleMgr::Instance().GetModel<LoginModel>("LoginModel");
}

void RwLoginInfoCtrl::OnDispose() {
    // An older controller disposed after a newer one has registered must leave both the pointer
    // and the flag alone, since they now belong to the newer one.
    if (s_instance == this) {
        s_instance = nullptr;
        s_isConnected = false;
    }
}

void RwLoginInfoCtrl::DeclareListeners(Listeners& on) {
    on.Id<&RwLoginInfoCtrl::OnGameStart>(CtrlMsg::Game_Start);
    // A first login and a relogin share one handler, so the flag comes back after a reconnection
    // as well.
    on.Id<&RwLoginInfoCtrl::OnLoginSuccess>(CtrlMsg::Login_Succeed);
    on.Id<&RwLoginInfoCtrl::OnLoginSuccess>(CtrlMsg::Login_ReloginSucceed);
    on.Id<&RwLoginInfoCtrl::OnDisconnect>(AppMsg::WebSocketServer_Disconnect);
    on.Server<&RwLoginInfoCtrl::OnUpdateSpecCoin>("S2C_update_spec_coin");
}

void RwLoginInfoCtrl::OnGameStart(const std::any&) {
    LogUtil::Log("[LoginInfoCtrl] OnGameStart");
}

void RwLoginInfoCtrl::OnLoginSuccess(const std::any&) {
    LogUtil::Log("[LoginInfoCtrl] OnLoginSuccess");
    s_isConnected = true;
}

void RwLoginInfoCtrl::OnDisconnect(const std::any&) {
    LogUtil::Log("[LoginInfoCtrl] OnDisconnect...");
    s_isConnected = false;
}
