#pragma once
// The analytics events that hang on the player's coins and on the gift switch: a fall of the coin balance is a
// Facebook spend event; at game start and whenever the gift switch changes, the switch is reported (with the
// seconds since the start while it is on). The cash-card features report their PayPal events through it.
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/dispatcher/PreferencesDispatcher.h"
#include "framework/module/BaseCtrl.h"

class InfoModel;

class StatisticCtrl : public BaseCtrl {
public:
    // The registered controller; null before it initialises and after it is disposed.
    static StatisticCtrl* Instance() { return s_instance; }

    // The player-info model, fetched on first need.
    std::shared_ptr<InfoModel> infoModel;

    // The player's gift switch; false while the info, its account or the model is missing.
    bool giftsSwitch();

    void Paypal_homepage();
    void PayPal_impression();
    void PayPal_click();
    void PayPal_reward_success();

    void OnInit() override;
    void OnDispose() override;

protected:
    void DeclareListeners(Listeners& on) override;

private:
    void OnCoinChange(const ChangeValue<double>& change);
    void DoStatistic(const std::any& param);
    void ServerRedeemEvent();
    void PayPal_turn_on();
    void Gifts_switch_open_duration();
    // The engine log line, the play-time statistics' count and the analytics event of one PayPal event.
    static void CountedEvent(const std::string& eventKey);

    static inline StatisticCtrl* s_instance = nullptr;
};
