#pragma once
// The reward layer's run-time state: the login and game-start flags, the gift switch broadcast, the new-day signal
// from the server's login-day counter, the app-update record of the login reply and the quick updates of the coin
// and cash-card balances; with read-only shortcuts into the login and info records that the pages read, each
// giving its fallback when a model or record on the way is missing.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/module/BaseCtrl.h"
#include "server/proto/BaseJsonProto.h"
#include "server/proto/S2CProtos.h"

class InfoModel;
class LoginModel;

class RwGlobalCtrl : public BaseCtrl {
public:
    // The registered controller; null before it initialises and after it is disposed.
    static RwGlobalCtrl* instance() { return s_instance; }
    // The login reply's app-update offer; null when the last accepted reply had none.
    static inline std::shared_ptr<::Update> update;

    std::shared_ptr<LoginModel> loginModel;
    std::shared_ptr<InfoModel> infoModel;
    bool isLoginSuccess = false;
    bool isGameStart = false;

    std::shared_ptr<Basic> basic() const;
    int32_t credit() const;
    std::shared_ptr<Personal> personal() const;
    std::shared_ptr<::Conf> Conf() const;
    std::string uid() const;
    std::string inviteCode() const;
    std::string IpCountry() const;
    double idp() const;
    int32_t interstitialTimeInterval() const;
    int32_t LoginDays() const;
    bool IsNewUser() const;
    bool giftSwitch() const;

    void OnInit() override;
    void OnDispose() override;

    // Hears UICtrlMsg.UpdateUI_GiftSwitch; empty here.
    virtual void UpdateUI_GiftSwitch(const std::any&) {}

    void On_System_ConfigInitComplete(const std::any& param);
    void OnGameStart(const std::any& param);
    void OnLoginSuccess(const std::any& param);
    void OnDisconnect(const std::any& param);
    void OnModule_GiftSwitchChange(const std::any& param);
    void On_S2C_reg_login(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);
    void On_S2C_update_spec_coin(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);
    void On_S2C_update_credit(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);
    void On_S2C_info(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);

protected:
    void DeclareListeners(Listeners& on) override;

private:
    const S2C_reg_login_data* LoginData() const;

    static inline RwGlobalCtrl* s_instance = nullptr;
};
