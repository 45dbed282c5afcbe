/*
 * Keeps the reward layer's login and game-start flags and turns server messages into changes of
 * the shared login and info records. OnInit fetches the two models, and the shortcuts read through
 * them at each call, so they follow the current records. The balance handlers first check the raw
 * message for the value, then write it into the account record. Other parts learn of changes
 * through the dispatchers, after the state has been set.
 */
#include "rewards/ctrl/RwGlobalCtrl.h"

#include <exception>
#include <utility>
#include <vector>

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "framework/msg/AppMsg.h"
#include "framework/msg/UICtrlMsg.h"
#include "rewards/config/TestDataUtils.h"
#include "server/info/InfoModel.h"
#include "server/login/LoginCtrl.h"
#include "server/login/LoginModel.h"
#include "server/net/WSNetDispatcher.h"
#include "server/preferences/PreferencesMgr.h"
#include "server/proto/S2C_update_credit.h"
#include "services/serialize/SerializeUtil.h"

namespace {

// The message's value at `path` in its raw text; null (warned) when it is missing or null there.
const Json* RawValue(const Tavorin::BaseS2CJsonProto& msg, Json& document,
                     std::initializer_list<std::string_view> path) {
    // Parsed into the caller's document, because the returned pointer refers into it and must
    // outlive this call. The typed field alone does not show whether the message carried the
    // value.
    try {
        document = SerializeUtil::Parse(msg.GetJson());
    } catch (const std::exception& e) {
        LogUtil::LogWarningFormat("[RwGlobalCtrl]{0} cannot be read: {1}", msg.type, LogUtil::ExceptionText(e));
        return nullptr;
    }
    const Json* value = SerializeUtil::Find(document, path);
    if (!value || value->is_null()) {
        LogUtil::LogWarningFormat("[RwGlobalCtrl]{0} carries no value; nothing changes", msg.type);
        return nullptr;
    }
    return value;
}

}  // namespace

void RwGlobalCtrl::OnInit() {
    s_instance = this;
    // Only the login flag is reset here; isGameStart keeps its value.
    isLoginSuccess = false;
    ModuleMgr& modules = ModuleMgr::Instance();
    loginModel = modules.GetModel<LoginModel>("LoginModel");
    infoModel = modules.GetModel<InfoModel>("InfoModel");
}

void RwGlobalCtrl::OnDispose() {
    // Disposing an older controller must not clear the pointer to a newer one.
    if (s_instance == this)
        s_instance = nullptr;
}

void RwGlobalCtrl::DeclareListeners(Listeners& on) {
    on.Id<&RwGlobalCtrl::On_System_ConfigInitComplete>(AppMsg::System_ConfigInitComplete);
    on.Id<&RwGlobalCtrl::OnGameStart>(CtrlMsg::Game_Start);
    // A first login and a re-login share one handler, so the flag cleared by a disconnect is set
    // again after either.
    on.Id<&RwGlobalCtrl::OnLoginSuccess>(CtrlMsg::Login_Succeed);
    on.Id<&RwGlobalCtrl::OnLoginSuccess>(CtrlMsg::Login_ReloginSucceed);
    on.Id<&RwGlobalCtrl::OnModule_GiftSwitchChange>(CtrlMsg::Module_GiftSwitchChange);
    on.Id<&RwGlobalCtrl::OnDisconnect>(AppMsg::WebSocketServer_Disconnect);
    on.Id<&RwGlobalCtrl::UpdateUI_GiftSwitch>(UICtrlMsg::UpdateUI_GiftSwitch);
    on.Server<&RwGlobalCtrl::On_S2C_reg_login>("S2C_reg_login");
    on.Server<&RwGlobalCtrl::On_S2C_update_spec_coin>("S2C_update_spec_coin");
    on.Server<&RwGlobalCtrl::On_S2C_update_credit>("S2C_update_credit");
    on.Server<&RwGlobalCtrl::On_S2C_info>("S2C_info");
}

// ---- shortcuts ----

const S2C_reg_login_data* RwGlobalCtrl::LoginData() const {
    // A borrowed pointer: use it at once and don't keep it, as the model owns the record.
    return loginModel ? loginModel->loginData.get() : nullptr;
}

std::shared_ptr<Basic> RwGlobalCtrl::basic() const {
    // Returns a shared pointer, so a caller's copy stays valid even if the model swaps its record.
    return infoModel ? infoModel->infoData.basic : nullptr;
}

int32_t RwGlobalCtrl::credit() const {
    const std::shared_ptr<Basic> b = basic();
    return b ? b->credit : 0;
}

std::shared_ptr<Personal> RwGlobalCtrl::personal() const {
    return infoModel ? infoModel->infoData.personal : nullptr;
}

std::shared_ptr<::Conf> RwGlobalCtrl::Conf() const {
    const S2C_reg_login_data* data = LoginData();
    return data ? data->conf : nullptr;
}

std::string RwGlobalCtrl::uid() const {
    const S2C_reg_login_data* data = LoginData();
    return data ? data->uid : std::string();
}

std::string RwGlobalCtrl::inviteCode() const {
    const S2C_reg_login_data* data = LoginData();
    return data ? data->invite_code : std::string();
}

std::string RwGlobalCtrl::IpCountry() const {
    const S2C_reg_login_data* data = LoginData();
    return data ? data->ip_country : std::string();
}

double RwGlobalCtrl::idp() const {
    const std::shared_ptr<Basic> b = basic();
    // The fallback is 100 here, not 0 as in the other numeric shortcuts.
    return b ? b->IDP : 100;
}

int32_t RwGlobalCtrl::interstitialTimeInterval() const {
    const std::shared_ptr<::Conf> conf = Conf();
    // The login data, its conf and the conf's client part must all be present, else the interval
    // is 0.
    return conf && conf->client ? conf->client->interstitial_time_interval : 0;
}

int32_t RwGlobalCtrl::LoginDays() const {
    const S2C_reg_login_data* data = LoginData();
    return data ? data->login_days : 0;
}

bool RwGlobalCtrl::IsNewUser() const {
    return loginModel && loginModel->isNewUser;
}

bool RwGlobalCtrl::giftSwitch() const {
    const std::shared_ptr<Basic> b = basic();
    // Reads as off until the account record is there.
    return b && b->gifts_switch;
}

// ---- handlers ----

void RwGlobalCtrl::On_System_ConfigInitComplete(const std::any&) {
    const int32_t days = LoginDays();
    PreferencesMgr& preferences = PreferencesMgr::Instance();
    // Any difference counts, not just a rise. With 3 stored and 4 from the server, 4 is saved and
    // the signal goes out; a second call with 4 does nothing.
    if (preferences.LastLoginDays() == days)
        return;
    // Saved before the dispatch, so a listener that leads back here finds equal counts and no
    // second signal is sent.
    preferences.SetLastLoginDays(days);
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::ServerNewDays);
}

void RwGlobalCtrl::OnGameStart(const std::any&) {
    LogUtil::Log("[RwGlobalCtrl] OnGameStart");
    // Set before the broadcast, so listeners already see the game as started.
    isGameStart = true;
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::UpdateUI_GiftSwitch, giftSwitch());
    TestDataUtils::GameStart();
}

void RwGlobalCtrl::OnLoginSuccess(const std::any&) {
    LogUtil::Log("[RwGlobalCtrl] OnLoginSuccess");
    isLoginSuccess = true;
}

void RwGlobalCtrl::OnDisconnect(const std::any&) {
    LogUtil::Log("[RwGlobalCtrl] OnDisconnect...");
    isLoginSuccess = false;
}

void RwGlobalCtrl::OnModule_GiftSwitchChange(const std::any&) {
    // The message's argument is ignored and the switch is read from the account record, which must
    // therefore be updated before this message is sent.
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::UpdateUI_GiftSwitch, giftSwitch());
}

void RwGlobalCtrl::On_S2C_reg_login(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) {
    LogUtil::Log("[RwGlobalCtrl] On_S2C_reg_login...");
    const auto login = std::dynamic_pointer_cast<S2C_reg_login>(msg);
    // A reply of another type or with an error leaves the previous update offer in place.
    if (!login || !login->err.empty())
        return;
    // An accepted reply without an offer must clear the one from an earlier login.
    update.reset();
    if (!login->data.update)
        return;
    update = login->data.update;
    const LoginCtrl* loginCtrl = LoginCtrl::Instance();
    // On a re-login the offer is stored but not announced. A missing login controller counts as a
    // first login.
    if (!loginCtrl || !loginCtrl->isReLogin)
        UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::UpdateUI_ShowUpdate);
}

void RwGlobalCtrl::On_S2C_update_spec_coin(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) {
    const auto specCoin = std::dynamic_pointer_cast<S2C_update_spec_coin>(msg);
    const std::shared_ptr<Basic> account = basic();
    // Checked before the raw text is parsed, so an error reply or a missing account costs no parse
    // and logs no warning.
    if (!specCoin || !specCoin->err.empty() || !account)
        return;
    Json document;
    if (!RawValue(*specCoin, document, {"data", "spec_coin"}))
        return;
    if (!account->SPEC_COIN) {
        LogUtil::LogWarning("[RwGlobalCtrl]S2C_update_spec_coin: the account has no SPEC_COIN record; nothing changes");
        return;
    }
    // Changes only the PP balance inside the existing record; no Info_Updated follows, unlike for
    // credit.
    account->SPEC_COIN->PP = specCoin->data.spec_coin;
}

void RwGlobalCtrl::On_S2C_update_credit(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) {
    // This local hides the static member of the same name, so the stored app-update offer is not
    // touched.
    const auto update = std::dynamic_pointer_cast<S2C_update_credit>(msg);
    if (!update || !update->err.empty())
        return;
    Json document;
    if (!RawValue(*update, document, {"data", "credit"}))
        return;
    LogUtil::Log("[On_S2C_update_credit] " + std::to_string(update->data.credit));
    // Without an account record the new balance is dropped and nothing is announced.
    if (const std::shared_ptr<Basic> account = basic()) {
        account->credit = update->data.credit;
        // Sent after the write, so listeners that call credit() get the new balance.
        CtrlDispatcher::Instance().Dispatch(CtrlMsg::Info_Updated);
    }
}

void RwGlobalCtrl::On_S2C_info(const std::shared_ptr<Tavorin::BaseS2CJsonProto>&) {}
