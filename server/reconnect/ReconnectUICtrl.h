#pragma once
// The controller of the retry window. Every loss or failure of the connection opens it (after closing the wait
// spinner), a server-ordered wait counts down on it, and a login closes it. A connect that has not logged in
// 10 s after it started allows and opens it; CloseReconnectFunc keeps it shut until the next allow.
#include <any>
#include <memory>

#include "server/reconnect/ReconnectUI.h"
#include "ui/window/HeldUICtrl.h"

class ReconnectUICtrl : public HeldUICtrl<ReconnectUI, UICtrlMsg::C_OpenReconnectUI, UICtrlMsg::C_CloseReconnectUI> {
public:
    static constexpr float ConnectOpenDelay = 10.0f;

    // Whether the window may open.
    bool openStatus = true;

    // Opens the window while allowed and none is open.
    void OpenUI(const std::any& args) override;
    // Closes the open window, then closes the wait spinner.
    void CloseUI(const std::any& args) override;
    // Unless logged in: allows the window and opens it.
    void AllowAndOpen(const std::any& args = {});
    void ForbidOpen(const std::any& args);
    // LoginCtrl's connect and login, then the wait spinner.
    void Retry();

    void OnDispose() override;

protected:
    void DeclareListeners(Listeners& on) override;

private:
    void OnReloginWaitDelay(const std::any& args);
    void OnReloginWaitDelayEnd(const std::any& args);
    void OnConnectionLost(const std::any& args);
    void OnConnectStart(const std::any& args);
    void OnConnectStartTimeout();
};
