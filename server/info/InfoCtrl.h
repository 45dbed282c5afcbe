#pragma once
// Fills the player info from the login reply's extra fields and merges every "S2C_info" and "S2C_invited" into
// it member by member, announcing what changed; uploads the device's push token. Merges create a missing
// account or personal record first, so nothing is ever written through an absent one.
#include <memory>

#include "framework/module/BaseCtrl.h"
#include "server/proto/BaseJsonProto.h"

class InfoModel;
class LoginModel;
class S2C_reg_login;

class InfoCtrl : public BaseCtrl {
public:
    // The registered controller; null before it initialises and after it is disposed.
    static InfoCtrl* Instance() { return s_instance; }

    std::shared_ptr<InfoModel> model;
    std::shared_ptr<LoginModel> loginModel;

    // Merges the login reply's extra_fields, after the login has set the account and personal records.
    void UpdateInfo(const S2C_reg_login& loginMsg);
    // Sends a "C2S_set_personal" carrying only the platform's push token.
    void SendFirebaseTokenToServer();

    void OnInit() override;
    void OnDispose() override;

protected:
    void DeclareListeners(Listeners& on) override;

private:
    void OnInfo(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);
    void OnInvited(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);

    static inline InfoCtrl* s_instance = nullptr;
};
