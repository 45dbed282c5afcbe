/*
 * Describes the operator's settings as a tree whose root, Conf, hangs off the login reply's `conf`
 * handle. Single sections are shared handles that stay null when the reply omits them, while lists
 * are vectors that simply stay empty. Handles are nested, as in spec_coins, then PP, then
 * switch_pre, so a reader must test every level before going deeper. Nothing here checks ranges or
 * makes counts agree with list lengths; that is left to the code that reads the values.
 */
#pragma once
// The operation configuration of the login reply (`Conf`) and its parts. `ads` and `ad_limit` are kept as the
// server wrote them and handed to the platform channel as JSON text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/serialize/JsonTraits.h"

// Each award is an object with one member, not a bare number, so a list reads like [{"credit": 5},
// {"credit": 10}].
struct DailyCheckInAward {
    int32_t credit = 0;
    GLIMWICK_RECORD(DailyCheckInAward, credit)
};

struct ConfDailyCheckIn {
    // Not tied to the length of `awards`. Check an index against awards.size(), since a reply may
    // give 7 days and fewer awards.
    int32_t days = 0;
    std::vector<DailyCheckInAward> awards;
    GLIMWICK_RECORD(ConfDailyCheckIn, days, awards)
};

// The links are plain strings, so one the server leaves out is empty, not null; test for that
// before opening it.
struct ShareLinks {
    std::string facebook;
    std::string gplus;
    std::string instagram;
    std::string youtube;
    std::string more;
    std::string whatsapp;
    GLIMWICK_RECORD(ShareLinks, facebook, gplus, instagram, youtube, more, whatsapp)
};

struct RedeemCash {
    std::string country;
    std::string currency;
    std::string currency_code;
    double diamond_rate = 0;
    double USD_rate = 0;
    // Both limits read 0 when left out, so a maximum of 0 cannot be told from one that was never
    // sent.
    double min_amount = 0;
    double max_amount = 0;
    GLIMWICK_RECORD(RedeemCash, country, currency, currency_code, diamond_rate, USD_rate, min_amount, max_amount)
};

struct ConfigInvite {
    int32_t credit = 0;
    double USD = 0;
    int32_t invited_credit = 0;
    GLIMWICK_RECORD(ConfigInvite, credit, USD, invited_credit)
};

struct TaskCenter {
    std::vector<std::string> orders;
    GLIMWICK_RECORD(TaskCenter, orders)
};

struct ConfClient {
    std::shared_ptr<TaskCenter> task_center;
    int32_t interstitial_time_interval = 0;
    // Kept raw, so its shape is not checked on reading, and a missing value is found only by
    // looking at the Json itself.
    Json ad_limit;
    GLIMWICK_RECORD(ConfClient, task_center, interstitial_time_interval, ad_limit)
};

struct RaffleReward {
    int32_t number = 0;
    int32_t type = 0;
    int32_t value = 0;
    // Stored as sent: nothing makes the probabilities of a list add up to 1 or to 100.
    float probability = 0;
    GLIMWICK_RECORD(RaffleReward, number, type, value, probability)
};

struct RaffleTicket {
    int32_t price = 0;
    int32_t tickets = 0;
    GLIMWICK_RECORD(RaffleTicket, price, tickets)
};

struct PayPalTrialConf {
    int32_t ads_cooldown_time = 0;
    int32_t ads_daily_limit = 0;
    float ads_cooling_time_threshold = 0;
    float ads_reduce_time = 0;
    // A whole number, so an amount with cents has no place here, unlike the double USD amounts
    // elsewhere.
    int32_t first_redeem_usd = 0;
    int32_t require_friends_count = 0;
    float require_online_time = 0;
    GLIMWICK_RECORD(PayPalTrialConf, ads_cooldown_time, ads_daily_limit, ads_cooling_time_threshold, ads_reduce_time,
                    first_redeem_usd, require_friends_count, require_online_time)
};

struct SpecCoins_Switchpre {
    int32_t friends = 0;
    GLIMWICK_RECORD(SpecCoins_Switchpre, friends)
};

struct SpecCoins_PP {
    float switch_limit = 0;
    float switch_max = 0;
    int32_t day_limit = 0;
    // May be null even when the enclosing record is present; it needs a test of its own.
    std::shared_ptr<SpecCoins_Switchpre> switch_pre;
    float each_coins = 0;
    GLIMWICK_RECORD(SpecCoins_PP, switch_limit, switch_max, day_limit, switch_pre, each_coins)
};

// Wraps the coin's settings one level deep under the same "PP" that the coin messages use as their
// default `type`.
struct SpecCoins {
    std::shared_ptr<SpecCoins_PP> PP;
    GLIMWICK_RECORD(SpecCoins, PP)
};

struct GoldEggReward {
    std::string rewardType;
    int32_t reward = 0;
    int32_t id = 0;
    GLIMWICK_RECORD(GoldEggReward, rewardType, reward, id)
};

struct SpinAward {
    std::string type;
    int32_t amount = 0;
    GLIMWICK_RECORD(SpinAward, type, amount)
};

struct LuckySpin {
    int32_t max = 0;
    // Keep the order as received: an index into this list loses its meaning once the list is
    // sorted or filtered.
    std::vector<SpinAward> awards;
    GLIMWICK_RECORD(LuckySpin, max, awards)
};

// Carries the cap alone; the player's remaining count is in Basic::reward_video, a GameCount.
struct MaxCount {
    int32_t max = 0;
    GLIMWICK_RECORD(MaxCount, max)
};

// Describes the task only. The player's progress is kept apart in Basic::app_promo_tasks, whose
// records carry a `name` as well.
struct AppPromoTaskConfig {
    std::string name;
    std::string icon;
    std::string title;
    std::string content;
    int32_t reward = 0;
    std::string pg;
    std::string type;
    std::string keyword;
    std::string url;
    GLIMWICK_RECORD(AppPromoTaskConfig, name, icon, title, content, reward, pg, type, keyword, url)
};

struct Conf {
    std::shared_ptr<ConfDailyCheckIn> daily_check_in;
    std::shared_ptr<ShareLinks> share_links;
    std::shared_ptr<RedeemCash> redeem_cash;
    std::shared_ptr<ConfigInvite> invite;
    Json ads;
    std::shared_ptr<ConfClient> client;
    // This list and `shop` sit directly in Conf, so they are empty, not null, when the reply omits
    // them.
    std::vector<RaffleReward> reward;
    std::vector<RaffleTicket> shop;
    int32_t daily_free = 0;
    float sale_rate = 0;
    float sale_max = 0;
    int32_t ad_cnt = 0;
    int32_t ad_wait_time = 0;
    std::shared_ptr<PayPalTrialConf> paypal_trial;
    std::shared_ptr<SpecCoins> spec_coins;
    int32_t pay_scratcher_price = 0;
    std::vector<GoldEggReward> gold_egg_reward;
    std::shared_ptr<LuckySpin> lucky_spin;
    std::shared_ptr<MaxCount> reward_video;
    std::vector<AppPromoTaskConfig> app_promo_tasks;
    GLIMWICK_RECORD(Conf, daily_check_in, share_links, redeem_cash, invite, ads, client, reward, shop, daily_free,
                    sale_rate, sale_max, ad_cnt, ad_wait_time, paypal_trial, spec_coins, pay_scratcher_price,
                    gold_egg_reward, lucky_spin, reward_video, app_promo_tasks)
};
