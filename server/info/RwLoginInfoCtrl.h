/*
 * Exposes the flag and the current controller through statics, so callers can ask without holding
 * an instance; the listeners declared here are what change the flag while the controller lives.
 */
#pragma once
// The reward layer's connected flag: set by every login, cleared by a disconnect.
#include <any>
#include <memory>

#include "framework/module/BaseCtrl.h"
#include "server/proto/BaseJsonProto.h"

class LoginModel;

class RwLoginInfoCtrl : public BaseCtrl {
public:
    // Null before OnInit and again after the registered controller is disposed, so callers must
    // check it.
    static RwLoginInfoCtrl* instance() { return s_instance; }
    static bool isConnected() { return s_isConnected; }

    std::shared_ptr<LoginModel> loginModel;

    void OnInit() override;
    void OnDispose() override;

protected:
    void DeclareListeners(Listeners& on) override;

private:
    void OnGameStart(const std::any& param);
    void OnLoginSuccess(const std::any& param);
    void OnDisconnect(const std::any& param);
    void OnUpdateSpecCoin(const std::shared_ptr<Tavorin::BaseS2CJsonProto>&) {}

    static inline RwLoginInfoCtrl* s_instance = nullptr;
    static inline bool s_isConnected = false;
};
