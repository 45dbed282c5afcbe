// Where the preferences manager meets the login: the reply held by the login model, and the player info it
// mirrors the dollar balance into.
#include "framework/module/ModuleMgr.h"
#include "server/info/InfoModel.h"
#include "server/login/LoginModel.h"
#include "server/preferences/PreferencesMgr.h"

std::optional<PreferencesMgr::LoginPreferences> PreferencesMgr::FindLoginPreferences() {
    const auto model = ModuleMgr::Instance().GetModel<LoginModel>("LoginModel");
    if (!model || !model->loginData) {
        LogUtil::LogError("[PreferencesMgr]InitPreferences: no login reply to take the preferences from");
        return std::nullopt;
    }
    const S2C_reg_login_data& data = *model->loginData;
    LoginPreferences login;
    if (data.basic) {
        login.USD = data.basic->USD;
        login.credit = data.basic->credit;
    }
    login.preferences = data.preferences;
    return login;
}

bool PreferencesMgr::WriteInfoModelUSD(double usd) {
    if (!ModuleMgr::HasInstance())
        return false;
    const auto model = ModuleMgr::Instance().GetModel<InfoModel>("InfoModel");
    if (!model || !model->basic())
        return false;
    model->basic()->USD = usd;
    return true;
}
