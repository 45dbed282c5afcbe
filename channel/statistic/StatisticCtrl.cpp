/*
 * Reports coin spending and the state of the gift switch to the analytics channels. A change of
 * the coin preference goes to Facebook, while game start and a switch change both run
 * ServerRedeemEvent. Switch states and PayPal events go to the session statistics, if a session
 * controller exists, and to the channel manager in either case.
 */
#include "channel/statistic/StatisticCtrl.h"

#include <string>

#include "channel/ChannelMgr.h"
#include "channel/statistic/FBStatisticUtil.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "server/info/InfoModel.h"
#include "server/session/UserSessionCtrl.h"

namespace {

const std::string CoinKey = "coin";

}  // namespace

bool StatisticCtrl::giftsSwitch() {
    // A failed lookup leaves the pointer null, so the next call tries again; once found, the model
    // is kept.
    if (!infoModel)
        infoModel = ModuleMgr::Instance().GetModel<InfoModel>("InfoModel");
    return infoModel && infoModel->basic() && infoModel->basic()->gifts_switch;
}

void StatisticCtrl::OnInit() {
    s_instance = this;
}

void StatisticCtrl::OnDispose() {
    if (s_instance == this)
        s_instance = nullptr;
}

void StatisticCtrl::DeclareListeners(Listeners& on) {
    // Listens to one preference by key and type: the double stored as "coin".
    on.Key<PreferencesDispatcher<double>, &StatisticCtrl::OnCoinChange>(CoinKey);
    on.Id<&StatisticCtrl::DoStatistic>(CtrlMsg::Game_Start);
    on.Id<&StatisticCtrl::DoStatistic>(CtrlMsg::Module_GiftSwitchChange);
}

void StatisticCtrl::OnCoinChange(const ChangeValue<double>& change) {
    const double spent = change.newValue - change.oldValue;
    // A balance going from 500 to 350 gives -150 and is reported; a rise or an unchanged balance
    // sends nothing.
    if (spent < 0)
        FBStatisticUtil::SpendCreditsEvent(FBMoneyType::Coin, "Coin_Null", spent);
}

void StatisticCtrl::DoStatistic(const std::any&) {
    ServerRedeemEvent();
}

void StatisticCtrl::ServerRedeemEvent() {
    // Sent before the test, so that the off state is reported too; the two events after it need
    // the switch on.
    PayPal_turn_on();
    if (!giftsSwitch())
        return;
    ChannelMgr::Instance().SendStatisticEvent("gifts_switch_on");
    Gifts_switch_open_duration();
}

void StatisticCtrl::PayPal_turn_on() {
    engine::Debug::Log("PayPal_turn_on");
    const bool on = giftsSwitch();
    if (UserSessionCtrl* session = UserSessionCtrl::Instance())
        session->StatisticState("PayPal_turn_on", on ? 1 : 0);
    ChannelMgr::Instance().SendStatisticEventWithParam("PayPal_turn_on", on ? "1" : "0");
}

void StatisticCtrl::Gifts_switch_open_duration() {
    LogUtil::LogWarning("[StatisticCtrl]use Gifts_switch_open_duration");
    // Whole seconds, with the fraction cut off: 12.9 is sent as 12.
    ChannelMgr::Instance().SendStatisticEventWithTime("gifts_switch_open_duration",
                                                      static_cast<int32_t>(engine::Time::RealtimeSinceStartup()), true);
}

void StatisticCtrl::CountedEvent(const std::string& eventKey) {
    engine::Debug::Log(eventKey);
    if (UserSessionCtrl* session = UserSessionCtrl::Instance())
        session->StatisticEvent(eventKey);
    ChannelMgr::Instance().SendStatisticEvent(eventKey);
}

void StatisticCtrl::Paypal_homepage() {
    CountedEvent("Paypal_homepage");
}

void StatisticCtrl::PayPal_impression() {
    CountedEvent("PayPal_impression");
}

void StatisticCtrl::PayPal_click() {
    CountedEvent("PayPal_click");
}

void StatisticCtrl::PayPal_reward_success() {
    CountedEvent("PayPal_reward_success");
}
