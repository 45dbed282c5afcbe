#include "server/info/RwLoginInfoCtrl.h"

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "framework/msg/AppMsg.h"
#include "server/login/LoginModel.h"
#include "server/net/WSNetDispatcher.h"

namespace {
using CtrlEvent = CtrlDispatcher::OnEvent;
using AppEvent = AppDispatcher::OnEvent;
}  // namespace

void RwLoginInfoCtrl::OnInit() {
    s_instance = this;
    s_isConnected = false;
    loginModel = ModuleMgr::Instance().GetModel<LoginModel>("LoginModel");
}

void RwLoginInfoCtrl::OnDispose() {
    if (s_instance == this) {
        s_instance = nullptr;
        s_isConnected = false;
    }
}

void RwLoginInfoCtrl::AddListener() {
    CtrlDispatcher& ctrl = CtrlDispatcher::Instance();
    ctrl.AddListener(CtrlMsg::Game_Start, CtrlEvent::Bind<&RwLoginInfoCtrl::OnGameStart>(this));
    ctrl.AddListener(CtrlMsg::Login_Succeed, CtrlEvent::Bind<&RwLoginInfoCtrl::OnLoginSuccess>(this));
    ctrl.AddListener(CtrlMsg::Login_ReloginSucceed, CtrlEvent::Bind<&RwLoginInfoCtrl::OnLoginSuccess>(this));
    AppDispatcher::Instance().AddListener(AppMsg::WebSocketServer_Disconnect,
                                          AppEvent::Bind<&RwLoginInfoCtrl::OnDisconnect>(this));
}

void RwLoginInfoCtrl::RemoveListener() {
    CtrlDispatcher& ctrl = CtrlDispatcher::Instance();
    ctrl.RemoveListener(CtrlMsg::Game_Start, CtrlEvent::Bind<&RwLoginInfoCtrl::OnGameStart>(this));
    ctrl.RemoveListener(CtrlMsg::Login_Succeed, CtrlEvent::Bind<&RwLoginInfoCtrl::OnLoginSuccess>(this));
    ctrl.RemoveListener(CtrlMsg::Login_ReloginSucceed, CtrlEvent::Bind<&RwLoginInfoCtrl::OnLoginSuccess>(this));
    AppDispatcher::Instance().RemoveListener(AppMsg::WebSocketServer_Disconnect,
                                             AppEvent::Bind<&RwLoginInfoCtrl::OnDisconnect>(this));
}

void RwLoginInfoCtrl::AddServerListener() {
    if (wsNetDispatcher)
        wsNetDispatcher->AddListener("S2C_update_spec_coin",
                                     OnProtoMsgEvent::Bind<&RwLoginInfoCtrl::OnUpdateSpecCoin>(this));
}

void RwLoginInfoCtrl::RemoveServerListener() {
    if (wsNetDispatcher && WSNetDispatcher::HasInstance())
        wsNetDispatcher->RemoveListener("S2C_update_spec_coin",
                                        OnProtoMsgEvent::Bind<&RwLoginInfoCtrl::OnUpdateSpecCoin>(this));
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
