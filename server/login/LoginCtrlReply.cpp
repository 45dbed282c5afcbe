// The login reply: the server-ordered wait, the update check, a refusal, and processing an accepted login.
#include <cmath>

#include "channel/Channel.h"
#include "channel/ChannelMgr.h"
#include "channel/statistic/FBStatisticConst.h"
#include "framework/app/App.h"
#include "framework/app/AppGlobal.h"
#include "framework/log/LogUtil.h"
#include "framework/timer/TimerUtil.h"
#include "server/WSNetMgr.h"
#include "server/info/InfoCtrl.h"
#include "server/info/InfoModel.h"
#include "server/login/LoginCacheFile.h"
#include "server/login/LoginCtrl.h"
#include "server/login/LoginModel.h"
#include "services/appupdate/AppHelper.h"
#include "services/prefs/PathConst.h"
#include "services/prefs/PrefsUtil.h"
#include "services/serialize/SerializeUtil.h"
#include "services/time/DateTimeMgr.h"

// The checks run from the most specific to the general, and the first that matches ends the
// handling. Only a reply with an empty err and a uid can reach LoginProcess from the last step.
void LoginCtrl::OnLoginReply(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) {
    const auto resp = std::dynamic_pointer_cast<S2C_reg_login>(msg);
    if (!resp) {
        LogUtil::LogError("[LoginCtrl]S2C_reg_login arrived as another record; ignored");
        return;
    }
    if (resp->err == "RELOGIN MUST DELAY") {
        LogUtil::Log("[LoginCtrl]Login Must Delay: " + runtime::Format("{0}", resp->data.must_delay));
        isDelayLogin = true;
        WSNetMgr::Instance().Setstate(WSNetState::LoginFailed_MustDelay);
        // Rounded up so that the wait is not shorter than ordered, and limited before the cast so
        // that the value fits an int32_t. For example 2.3 gives 3, -5 gives 0 and 100000 gives
        // 86400.
        const double wait = std::ceil(std::max(0.0, resp->data.must_delay));
        const int32_t seconds = wait >= 86400.0 ? 86400 : static_cast<int32_t>(wait);
        CtrlDispatcher::Instance().Dispatch(CtrlMsg::Login_ReloginWaitDelay, seconds);
        if (SimpleTimer* timer = TimerUtil::GamePlaySimpleTimer())
            timer->AddTimer(static_cast<float>(seconds), SimpleTimer::Action::Bind<&LoginCtrl::OnDelayLoginEnd>(this));
        return;
    }
    if (resp->err == "MUST UPDATE") {
        CheckApkUpdate(resp);
        return;
    }
    if (!resp->err.empty()) {
        LoginRefused(resp->err);
        return;
    }
    // SetLocalUid keeps the first id it stores, so an empty one must be stopped here, before it
    // reaches the device.
    if (resp->data.uid.empty()) {
        LoginRefused("no uid");
        return;
    }
    // True means that an update window has taken over. LoginProcess then runs when the optional
    // window closes, or not at all for a mandatory update.
    if (!CheckApkUpdate(resp))
        LoginProcess(resp);
}

// Both fields are set before Close, because the handling of the disconnect reads them. The third
// refusal in a row makes the count 3, for which the wait is 4 s. LoginSucceed sets both back.
void LoginCtrl::LoginRefused(const std::string& reason) {
    LogUtil::LogErrorFormat("[LoginCtrl]Login Refused: {0}", reason);
    ++refusedLoginTimes;
    // The disconnect that the close posts schedules the reconnect by the refusals.
    isLoginRefusedClose = true;
    WSNetMgr::Instance().Close();
}

// Returns true when a window was opened and the caller must not go on with the login itself.
bool LoginCtrl::CheckApkUpdate(const std::shared_ptr<S2C_reg_login>& resp) {
    const std::shared_ptr<::Update>& update = resp->data.update;
    if (!update)
        return false;
    if (update->must) {
        WSNetMgr::Instance().Setstate(WSNetState::MustUpdate);
        AppHelper::ShowMustUpdateUI(update);
        return true;
    }
    // The optional window is shown only until a login has succeeded; a reconnect goes straight on.
    if (isReLogin)
        return false;
    WSNetMgr::Instance().Setstate(WSNetState::NeedUpdate);
    // The action holds the reply until the window closes. By then the controller may have been
    // disposed, so the instance is compared before any member is used.
    AppHelper::ShowNeedUpdateUI(update, [this, resp] {
        if (s_instance == this)
            LoginProcess(resp);
    });
    return true;
}

// Fills the models, the user and the caches first, because the settings step at the end leads to
// LoginSucceed, whose listeners may read them.
void LoginCtrl::LoginProcess(const std::shared_ptr<S2C_reg_login>& resp) {
    auto data = std::make_shared<S2C_reg_login_data>(resp->data);
    // A reply without an account or personal record has empty ones, shared by the login and info records.
    if (!data->basic)
        data->basic = std::make_shared<Basic>();
    if (!data->personal)
        data->personal = std::make_shared<Personal>();
    if (loginModel) {
        loginModel->loginData = data;
        loginModel->isNewUser = data->login_days == 1 && data->login_cnt == 1;
    }
    if (infoModel) {
        infoModel->infoData.basic = data->basic;
        infoModel->infoData.personal = data->personal;
    }
    if (InfoCtrl* info = InfoCtrl::Instance())
        info->UpdateInfo(*resp);
    auto user = std::make_shared<::UserInfo>();
    user->userId = data->uid;
    App::UserInfo = user;
    if (loginModel)
        loginModel->launchAppTime = static_cast<int32_t>(DateTimeMgr::GetCurrTimestamp());
    SetLocalUid(data->uid);

    if (data->conf) {
        const std::string text = SerializeUtil::ToJson(*data->conf);
        // The hash is written only after the file. If the write fails, the old hash stays and the
        // next request does not claim a configuration that was not stored.
        if (LoginCacheFile::WriteAtomic(PathConst::OperationConfigPath(), LoginCacheFile::Encipher(text),
                                        "the operation configuration")) {
            PrefsUtil::WriteString(OperationConfigLocalHashKey, data->conf_hash);
            LogUtil::Log("[LoginCtrl]Update OperationConfig Succeed");
        }
    } else {
        // Falls back on the copy that CheckLocalOperationConfig read for the request. It may be
        // null, which is why conf is tested again below.
        data->conf = operationConfig;
    }

    if (const std::shared_ptr<BaseChannel> channel = Channel::Current) {
        channel->sendUID(data->uid);
        channel->onProfileSignIn(data->invite_code);
        if (data->conf && data->conf->client && !data->conf->client->ad_limit.is_null())
            channel->setAdLimitConfig(data->conf->client->ad_limit.dump());
        if (data->conf && !data->conf->ads.is_null())
            channel->setAdConfig(data->conf->ads.dump());
    }
    ChannelMgr::Instance().SendAdwords();

    // isWss was fixed when the request was built. The inline settings are finished within this
    // call, while a download may delay LoginSucceed until its answer.
    if (isWss)
        SetWssGameConfig(*resp);
    else
        CheckDownConfig(*resp);
}

// The state and the flags are set before the dispatch, so that listeners find them. isReLogin
// dates from the request: the first success raises loginTimes to 1 but still sends Login_Succeed,
// and the second sends Login_ReloginSucceed with 2.
void LoginCtrl::LoginSucceed() {
    LogUtil::Log("[LoginCtrl]LoginSucceed");
    WSNetMgr::Instance().Setstate(WSNetState::LoginSuccess);
    AppGlobal::IsLoginSucceed = true;
    refusedLoginTimes = 0;
    isLoginRefusedClose = false;
    ++loginTimes;
    if (isReLogin)
        CtrlDispatcher::Instance().Dispatch(CtrlMsg::Login_ReloginSucceed, loginTimes);
    else
        CtrlDispatcher::Instance().Dispatch(CtrlMsg::Login_Succeed);
    ChannelMgr::Instance().SendFBEvent(FBStatisticConst::EVENT_NAME_ACTIVATED_APP);
}
