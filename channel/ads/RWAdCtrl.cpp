/*
 * Turns window, game-start and new-day messages into banner, interstitial and rate-us actions. A
 * window message carries the window itself, and its name alone decides what happens. The
 * once-a-day mark lives in the preferences: the main-menu path sets it and the new-day message
 * clears it.
 */
#include "channel/ads/RWAdCtrl.h"

#include <algorithm>
#include <memory>

#include "channel/Channel.h"
#include "channel/ChannelMgr.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "framework/msg/AppMsg.h"
#include "framework/msg/UICtrlMsg.h"
#include "server/login/LoginModel.h"
#include "server/preferences/PreferencesMgr.h"
#include "ui/window/BaseUI.h"

namespace {

constexpr const char* MainUIName = "MainUI";

// The payload must hold exactly a shared pointer to BaseUI. A pointer to a derived window, a null
// pointer or any other payload gives an empty name, which matches no banner window and not the
// main menu, so the message has no effect.
std::string WindowName(const std::any& param) {
    const auto* window = std::any_cast<std::shared_ptr<BaseUI>>(&param);
    return window && *window ? (*window)->uiName : std::string();
}

}  // namespace

const std::vector<std::string>& RWAdCtrl::BannerUINames() {
    static const std::vector<std::string> names = {
        "ChestUI",       "RateUsUI",   "ReconnectUI", "SpinUI",          "GameSettingUI", "MainUI",
        "HelpUI",        "FeedBackUI", "FullRateUI",  "DailyTaskUI",     "PropUI",        "InviteUI",
        "RedeemLoginUI", "SettingUI",  "PropPushUI",  "LoginUI",         "SignInUI",      "CommonCongratulationUI",
        "ProfileUI",     "UpdataUI",   "GameOverUI",  "GetPropWindowUI",
    };
    return names;
}

void RWAdCtrl::ShowBanner(const std::string& name, bool isShow) {
    const auto& names = BannerUINames();
    if (std::find(names.begin(), names.end(), name) == names.end())
        return;
    if (isShow) {
        LogUtil::LogWarning("ShowRWBanner " + name);
        ChannelMgr::ShowRWBanner();
    } else {
        LogUtil::LogWarning("HideRWBanner " + name);
        ChannelMgr::HideRWBanner();
    }
}

void RWAdCtrl::OnInit() {
    s_instance = this;
}

void RWAdCtrl::OnDispose() {
    // Disposing an older controller must not unregister a newer one that has since taken the slot.
    if (s_instance == this)
        s_instance = nullptr;
}

void RWAdCtrl::DeclareListeners(Listeners& on) {
    on.Id<&RWAdCtrl::OnUIOpen>(AppMsg::UIEvent_UIOpen);
    on.Id<&RWAdCtrl::OnUIClose>(AppMsg::UIEvent_UIClose);
    on.Id<&RWAdCtrl::OnGameStart>(CtrlMsg::Game_Start);
    on.Id<&RWAdCtrl::OnEnterCoreGame>(CtrlMsg::RW_EnterCoreGame);
    on.Id<&RWAdCtrl::OnExitCoreGame>(CtrlMsg::RW_ExitCoreGame);
    on.Id<&RWAdCtrl::OnNewDayStart>(CtrlMsg::RW_NewDayStart);
}

void RWAdCtrl::OnUIOpen(const std::any& param) {
    const std::string name = WindowName(param);
    ShowBanner(name, true);
    if (name == MainUIName)
        ShowMainUIInterstitial();
}

void RWAdCtrl::OnUIClose(const std::any& param) {
    ShowBanner(WindowName(param), false);
}

void RWAdCtrl::ShowMainUIInterstitial() {
    // The first main-menu open only uses up this flag; the day's mark stays untouched.
    if (firstInterstitial) {
        firstInterstitial = false;
        return;
    }
    lastUIName = MainUIName;
    PreferencesMgr& preferences = PreferencesMgr::Instance();
    // For an unrated player on a new day, the second open sets the mark and asks for a rating, and
    // the third shows the interstitial. A player who has rated gets the interstitial from the
    // second open on, and the mark is not set.
    if (preferences.TodayHasBackToMainUI() || preferences.HasRateUs()) {
        LogUtil::LogWarning("ShowRWGameBackInterstitialAd");
        ChannelMgr::Instance().ShowRWGameBackInterstitialAd();
        return;
    }
    preferences.SetTodayHasBackToMainUI(true);
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::C_OpenRateUsUI);
}

void RWAdCtrl::OnGameStart(const std::any&) {
    const auto login = ModuleMgr::Instance().GetModel<LoginModel>("LoginModel");
    // Each link is tested before the next is followed, as any of them may be null. On a gap the
    // channel keeps the interval it had.
    if (!login || !login->loginData || !login->loginData->conf || !login->loginData->conf->client) {
        LogUtil::LogWarning("[RWAdCtrl]OnGameStart: the login reply has no client configuration");
        return;
    }
    const int32_t interval = login->loginData->conf->client->interstitial_time_interval;
    // A negative interval leaves the channel's own setting alone; 0 is passed on.
    if (interval < 0)
        return;
    if (Channel::Current)
        Channel::Current->setIntstitlAdInterval(interval);
    else
        LogUtil::LogWarning("[RWAdCtrl]OnGameStart: no channel is installed");
}

void RWAdCtrl::OnEnterCoreGame(const std::any&) {}

void RWAdCtrl::OnExitCoreGame(const std::any&) {}

void RWAdCtrl::OnNewDayStart(const std::any&) {
    PreferencesMgr::Instance().SetTodayHasBackToMainUI(false);
}
