/*
 * Models the player's state as the server reports it, with S2C_info_data as the root for both an
 * "S2C_info" and the login reply's extra parts. At that root a null handle or an unset optional
 * means the part was not sent, which lets a reader update only what arrived. Deeper down, plain
 * numbers and strings fall back to their defaults, so absence cannot be seen there. Because the
 * handles are shared, a write through one holder shows up in every other holder of the same
 * record; copy the record first when that is not wanted.
 */
#pragma once
// The records of the player's info: the account (`Basic`), the personal data and the parts an "S2C_info" or the
// login reply's `extra_fields` may carry. Nested records are shared handles, null when the message leaves them
// out, so the login reply and the info model can hold the same `basic` and `personal`.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/serialize/JsonTraits.h"

struct BasicDailyCheckIn {
    int32_t day = 0;
    int32_t next_time = 0;
    GLIMWICK_RECORD(BasicDailyCheckIn, day, next_time)
};

struct SPEC_COIN_Basic {
    float PP = 0;
    GLIMWICK_RECORD(SPEC_COIN_Basic, PP)
};

// Also returned by S2C_verify_token, so the account's list and a verification reply use one item
// type.
struct IAP_Item {
    std::string platform;
    std::string id;
    std::string name;
    int32_t count = 0;
    int32_t expire_time = 0;
    GLIMWICK_RECORD(IAP_Item, platform, id, name, count, expire_time)
};

struct ConstellationCard {
    int32_t id = 0;
    int32_t chip = 0;
    int32_t lv = 0;
    int32_t energy = 0;
    int32_t last_time = 0;
    int32_t credits = 0;
    GLIMWICK_RECORD(ConstellationCard, id, chip, lv, energy, last_time, credits)
};

// Has the `left` and `inc_time` pair of GameCount, without `left_add`, and adds a list of ids
// whose length nothing ties to `left`.
struct DailyScratcher {
    int32_t left = 0;
    int32_t inc_time = 0;
    std::vector<int32_t> ids;
    GLIMWICK_RECORD(DailyScratcher, left, inc_time, ids)
};

struct ClaimScratcher {
    int32_t left = 0;
    int32_t inc_time = 0;
    GLIMWICK_RECORD(ClaimScratcher, left, inc_time)
};

// Has no refill time, unlike the other scratcher records.
struct PayScratcher {
    int32_t left = 0;
    bool is_ad = false;
    GLIMWICK_RECORD(PayScratcher, left, is_ad)
};

struct GoldenEgg {
    int32_t left = 0;
    int32_t inc_time = 0;
    GLIMWICK_RECORD(GoldenEgg, left, inc_time)
};

struct LottoRecord {
    std::vector<int32_t> yellow;
    int32_t red = 0;
    GLIMWICK_RECORD(LottoRecord, yellow, red)
};

struct Lotto {
    int32_t cnt = 0;
    bool is_award = false;
    bool is_in = false;
    // Null until the server sends a record; `is_in` and `is_award` say nothing about whether it is
    // there.
    std::shared_ptr<LottoRecord> record;
    // A 64-bit value, while most times in these records are 32-bit; storing it in an int32_t would
    // narrow it.
    int64_t end_time = 0;
    GLIMWICK_RECORD(Lotto, cnt, is_award, is_in, record, end_time)
};

// A server-granted allowance with its next refill time.
struct GameCount {
    int32_t left = 0;
    int32_t inc_time = 0;
    // Held next to `left` and not added to it here; code that wants a total has to combine the two
    // itself.
    int32_t left_add = 0;
    GLIMWICK_RECORD(GameCount, left, inc_time, left_add)
};

// The account's free chest; the "S2C_free_chest" body has a record of its own.
struct FreeChest {
    int32_t time = 0;
    int32_t credit = 0;
    // S2CProto::FreeChest lacks this member, so an "S2C_free_chest" reply can refresh only `time`
    // and `credit`, and replacing the whole record from it would lose this count.
    int32_t left_add = 0;
    GLIMWICK_RECORD(FreeChest, time, credit, left_add)
};

// The numbers are the values of `state` on the wire, so they must not be renumbered. The default 0
// equals NotAcceptedState, so a task sent without a state reads as not accepted.
struct AppPromoTaskState {
    static constexpr int32_t NotAcceptedState = 0;
    static constexpr int32_t StartedState = 1;
    static constexpr int32_t FinishedState = 2;
    std::string name;
    int32_t state = 0;
    GLIMWICK_RECORD(AppPromoTaskState, name, state)
};

// The account itself: plain balances beside one handle per feature, each of which may be null on
// its own. IDP is a percentage, so 25 means one chance in four and has to be compared with a draw
// from 0 to 100, not from 0 to 1.
struct Basic {
    std::shared_ptr<BasicDailyCheckIn> daily_check_in;
    int32_t credit = 0;
    double USD = 0;
    std::shared_ptr<SPEC_COIN_Basic> SPEC_COIN;
    // The interstitial chance in percent.
    double IDP = 0;
    bool gifts_switch = false;
    std::vector<IAP_Item> IAP_items;
    std::vector<ConstellationCard> constellation_cards;
    std::shared_ptr<DailyScratcher> daily_scratcher;
    std::shared_ptr<ClaimScratcher> claim_scratcher;
    std::shared_ptr<PayScratcher> pay_scratcher;
    std::shared_ptr<GoldenEgg> golden_egg;
    std::shared_ptr<Lotto> lotto;
    // Conf has a `lucky_spin` and a `reward_video` too, but of other types: those hold the limits
    // and awards, these the player's remaining counts.
    std::shared_ptr<GameCount> lucky_spin;
    std::shared_ptr<GameCount> reward_video;
    std::shared_ptr<FreeChest> freechest;
    std::vector<AppPromoTaskState> app_promo_tasks;
    GLIMWICK_RECORD(Basic, daily_check_in, credit, USD, SPEC_COIN, IDP, gifts_switch, IAP_items, constellation_cards,
                    daily_scratcher, claim_scratcher, pay_scratcher, golden_egg, lotto, lucky_spin, reward_video,
                    freechest, app_promo_tasks)
};

// C2S_set_personal::SetData reads this record. Its plain strings cannot express "not sent", so an
// empty text may mean either a missing or an empty value; only `firebase_token` keeps the
// difference.
struct Personal {
    std::string mobile = "";
    int32_t invited = 0;
    // Null until the server sends one.
    std::optional<std::string> firebase_token;
    int32_t redeem_cnt = 0;
    std::string sex = "";
    std::string nick = "";
    std::string redeem_email = "";
    std::string email = "";
    std::string icon = "";
    GLIMWICK_RECORD(Personal, mobile, invited, firebase_token, redeem_cnt, sex, nick, redeem_email, email, icon)
};

struct History {
    // A double here, where the other records of this kind use an int32_t or a text.
    double time = 0;
    std::string uid;
    GLIMWICK_RECORD(History, time, uid)
};

struct InviteTask {
    int32_t id = 0;
    // A task sent without a count stands for 1, and one without a status reads as "invite"; the
    // credits fall back to 0.
    int32_t count = 1;
    int32_t credit = 0;
    int32_t extra_credit = 0;
    std::string status = "invite";
    GLIMWICK_RECORD(InviteTask, id, count, credit, extra_credit, status)
};

struct Tasks {
    int32_t reset_time = 0;
    // Sent separately from `tasks`, so use tasks.size() for loops.
    int32_t count = 0;
    std::vector<InviteTask> tasks;
    GLIMWICK_RECORD(Tasks, reset_time, count, tasks)
};

struct Invite {
    std::string code;
    int32_t count = 0;
    int32_t credit = 0;
    std::vector<std::string> friends;
    std::vector<History> history;
    std::shared_ptr<Tasks> tasks;
    GLIMWICK_RECORD(Invite, code, count, credit, friends, history, tasks)
};

struct InviteWakeup_summary {
    int32_t count = 0;
    int32_t credit = 0;
    int32_t total = 0;
    int32_t pending = 0;
    int32_t active = 0;
    GLIMWICK_RECORD(InviteWakeup_summary, count, credit, total, pending, active)
};

struct InviteWakeup {
    bool can_wakeup = false;
    // Can be null even when `can_wakeup` is true, so the flag does not replace the test.
    std::shared_ptr<InviteWakeup_summary> summary;
    GLIMWICK_RECORD(InviteWakeup, can_wakeup, summary)
};

// Holds only the player's progress; the limits and required amounts are in PayPalTrialConf.
struct PayPalTrialInfo {
    bool is_got = false;
    int32_t last_ad_time = 0;
    int32_t today_watchad_cnt = 0;
    int32_t valid_online_time = 0;
    int32_t last_beat_time = 0;
    GLIMWICK_RECORD(PayPalTrialInfo, is_got, last_ad_time, today_watchad_cnt, valid_online_time, last_beat_time)
};

struct GiftRecordData {
    std::string id;
    int32_t time = 0;
    int32_t status = 0;
    std::string country;
    std::string provider;
    std::string type;
    std::string currency;
    double amount = 0;
    int32_t credit = 0;
    GLIMWICK_RECORD(GiftRecordData, id, time, status, country, provider, type, currency, amount, credit)
};

// A gift record as the history lists show it, its time as text.
struct GiftRecordItemData {
    // Mirrors GiftRecordData except for `time`. Nothing converts between the two here, so a member
    // added to one has to be added to the other and to the code that copies them.
    std::string id;
    std::string time;
    int32_t status = 0;
    std::string country;
    std::string provider;
    std::string type;
    std::string currency;
    double amount = 0;
    int32_t credit = 0;
    GLIMWICK_RECORD(GiftRecordItemData, id, time, status, country, provider, type, currency, amount, credit)
};

struct CashRecordData {
    int32_t time = 0;
    int32_t status = 0;
    int32_t diamond = 0;
    double USD = 0;
    double amount = 0;
    std::string country;
    std::string currency;
    GLIMWICK_RECORD(CashRecordData, time, status, diamond, USD, amount, country, currency)
};

// A cash record as the history lists show it, its time as text.
struct CashRecordItemData {
    // The other members keep the types they have in CashRecordData, so only the time needs
    // formatting when one is built from the other.
    std::string time;
    int32_t status = 0;
    int32_t diamond = 0;
    double USD = 0;
    double amount = 0;
    std::string country;
    std::string currency;
    GLIMWICK_RECORD(CashRecordItemData, time, status, diamond, USD, amount, country, currency)
};

struct WakeUpCommission {
    std::string uid;
    std::string nick;
    std::string icon;
    int32_t commission = 0;
    // Ordered by key as text, so "10" comes before "9". Look entries up with find, since
    // operator[] would insert a missing key with the value 0.
    std::map<std::string, int32_t> pending_commission;
    GLIMWICK_RECORD(WakeUpCommission, uid, nick, icon, commission, pending_commission)
};

struct DailyTasksScratcher {
    std::string name;
    int32_t cnt = 0;
    int32_t max = 0;
    GLIMWICK_RECORD(DailyTasksScratcher, name, cnt, max)
};

struct SPEC_COINs_PP {
    int32_t time = 0;
    std::string from;
    float change = 0;
    float amount = 0;
    GLIMWICK_RECORD(SPEC_COINs_PP, time, from, change, amount)
};

// Easily confused with SPEC_COIN_records: this one is a list of single changes, that one a single
// record with counts and friends.
struct SPEC_COINs {
    std::vector<SPEC_COINs_PP> PP;
    GLIMWICK_RECORD(SPEC_COINs, PP)
};

// The underlying values are fixed, so new kinds should get new numbers. An enum with a fixed
// int32_t base can hold numbers outside 0 to 2, so a switch over it needs a default branch.
// `friend_` has its underscore because `friend` is a keyword.
enum class SpecCoinRedeenItemType : int32_t { robot = 0, friend_ = 1, preFriend = 2 };

struct FriendItem {
    std::string uid;
    std::string nick;
    std::string icon;
    // An entry sent without a type reads as robot, because that is value 0.
    SpecCoinRedeenItemType type = SpecCoinRedeenItemType::robot;
    GLIMWICK_RECORD(FriendItem, uid, nick, icon, type)
};

struct SPEC_COIN_records_PP {
    bool switch_open = false;
    int32_t switch_cnt = 0;
    float switch_coins = 0;
    // The counts come separately from the lists. With a `friend_cnt` of 5 and three entries in
    // `friends`, indexing by the count would run past the end.
    int32_t friend_cnt = 0;
    std::vector<FriendItem> friends;
    int32_t pre_friend_cnt = 0;
    std::vector<FriendItem> pre_friends;
    GLIMWICK_RECORD(SPEC_COIN_records_PP, switch_open, switch_cnt, switch_coins, friend_cnt, friends, pre_friend_cnt,
                    pre_friends)
};

struct SPEC_COIN_records {
    std::shared_ptr<SPEC_COIN_records_PP> PP;
    GLIMWICK_RECORD(SPEC_COIN_records, PP)
};

struct CreditRecordData {
    int32_t id = 0;
    int32_t time = 0;
    std::string from;
    int32_t change = 0;
    int32_t amount = 0;
    GLIMWICK_RECORD(CreditRecordData, id, time, from, change, amount)
};

// The player's info; only the members present in the message are meant, the others stay null.
struct S2C_info_data {
    std::shared_ptr<Invite> invite;
    std::shared_ptr<InviteWakeup> invite_wakeup;
    std::shared_ptr<Basic> basic;
    std::shared_ptr<Personal> personal;
    std::shared_ptr<PayPalTrialInfo> paypal_trial;
    // An optional list has three cases: unset means the part was not sent, empty means there are
    // no records, and otherwise it holds them. Test has_value() first, or an update without gifts
    // would be taken for an empty history.
    std::optional<std::vector<GiftRecordData>> gifts;
    std::optional<std::vector<CashRecordData>> redeem_cashes;
    std::optional<std::vector<WakeUpCommission>> rank_commision;
    std::optional<std::vector<DailyTasksScratcher>> daily_tasks_scratcher;
    // The leading :: is needed because the member has the same name as its type and would
    // otherwise hide it inside this struct.
    std::shared_ptr<::SPEC_COINs> SPEC_COINs;
    std::shared_ptr<::SPEC_COIN_records> SPEC_COIN_records;
    std::optional<std::vector<CreditRecordData>> credits;
    GLIMWICK_RECORD(S2C_info_data, invite, invite_wakeup, basic, personal, paypal_trial, gifts, redeem_cashes,
                    rank_commision, daily_tasks_scratcher, SPEC_COINs, SPEC_COIN_records, credits)
};
