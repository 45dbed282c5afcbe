/*
 * Gives each server message a typed form: the decoder fills `data`, and a handler reads it from
 * the class named after the message. The login reply is the widest, joining account, personal
 * data, preferences, configuration and extra parts from the included headers. Handles are null
 * when their part was left out, so handlers must test them, while plain numbers just read 0.
 * Messages with an EmptyProtoData body tell a handler nothing beyond their arrival, and those with
 * a Json body leave every check of shape and type to the handler.
 */
#pragma once
// The server-to-client messages. Each record sets `type` to its own name; members the server leaves out keep the
// defaults below, members the record does not declare are skipped. Bodies typed any stay raw JSON.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/preferences/Preferences.h"
#include "server/proto/BaseJsonProto.h"
#include "server/proto/C2SProtos.h"
#include "server/proto/ConfRecords.h"
#include "server/proto/InfoRecords.h"
#include "server/proto/S2C_update_credit.h"
#include "server/proto/S2C_update_usd.h"
#include "services/serialize/JsonTraits.h"

// Works like the macro in C2SProtos.h but derives from the server-side base. `Data` has to be a
// single macro argument: a type with a comma in it, such as a map with key and value types, would
// be split, so give it a named struct first.
#define GLIMWICK_S2C(Name, Data)                      \
    class Name : public Tavorin::S2CJsonProto<Data> { \
    public:                                           \
        Name() { type = #Name; }                      \
    }

struct Update {
    // The update is compulsory.
    bool must = false;
    // Plain strings, so a missing version reads as empty and not as null.
    std::string ver = "";
    std::string pg = "";
    std::string log = "";
    std::string url;
    std::string md5;
    GLIMWICK_RECORD(Update, must, ver, pg, log, url, md5)
};

// To use the settings, first see whether `zip` is empty; if not, decode the Base64, inflate the
// result and parse the JSON, in that order. The request's GameSettingsReqInfo also has a `zip`,
// but there it is a bool.
struct GameSettingsInfo {
    std::string hash;
    // Base64 of zlib-compressed JSON; empty when the request's hash is current.
    std::string zip;
    int32_t cur_ver = 0;
    int32_t latest_ver = 0;
    GLIMWICK_RECORD(GameSettingsInfo, hash, zip, cur_ver, latest_ver)
};

struct DailySignInConf {
    std::vector<int32_t> credits;
    int32_t days = 0;
    // Nothing ties the lengths of `extra_days`, `extra_gots` and `credits` together, so each list
    // needs its own bounds check.
    std::vector<int32_t> extra_days;
    std::vector<int32_t> extra_gots;
    GLIMWICK_RECORD(DailySignInConf, credits, days, extra_days, extra_gots)
};

// Much of this reply is optional: each handle is null when its part is missing, and the `conf`
// tree has further handles below it. Test before passing a part on.
struct S2C_reg_login_data {
    double must_delay = 0;
    std::string uid;
    int32_t login_cnt = 0;
    int32_t login_days = 0;
    std::string ip_country = "";
    std::string country = "";
    std::string rc;
    std::string rating_ui;
    std::shared_ptr<::Update> update;
    std::string ui;
    std::string unlock_game;
    bool b = false;
    std::string invite_code;
    // The server's clock as a 32-bit value; the `now` of the raffle reply below is 64-bit.
    int32_t now = 0;
    int32_t reg_time = 0;
    // The info model can keep this very record, so changing it through the reply changes the model
    // as well.
    std::shared_ptr<Basic> basic;
    std::shared_ptr<Personal> personal;
    std::shared_ptr<Preferences> preferences;
    double gifts_credit_exchange_rate = 0;
    double tz = 0;
    bool need_app_list = false;
    std::shared_ptr<InviteWakeup> invite_wakeup;
    std::string conf_hash;
    // Null when the reply carries no configuration; a caller needs another source for it before
    // reading any section.
    std::shared_ptr<Conf> conf;
    std::string game_settings_url;
    std::shared_ptr<GameSettingsInfo> game_settings_info;
    // Has `basic`, `personal` and `invite_wakeup` members of its own, so one login reply can hold
    // two of each. Nothing here merges them or says which wins.
    std::shared_ptr<S2C_info_data> extra_fields;
    std::shared_ptr<DailySignInConf> daily_sign_in;
    GLIMWICK_RECORD(S2C_reg_login_data, must_delay, uid, login_cnt, login_days, ip_country, country, rc, rating_ui,
                    update, ui, unlock_game, b, invite_code, now, reg_time, basic, personal, preferences,
                    gifts_credit_exchange_rate, tz, need_app_list, invite_wakeup, conf_hash, conf, game_settings_url,
                    game_settings_info, extra_fields, daily_sign_in)
};
GLIMWICK_S2C(S2C_reg_login, S2C_reg_login_data);

struct S2C_heartbeat_data {
    // Server time, Unix seconds.
    int32_t time = 0;
    GLIMWICK_RECORD(S2C_heartbeat_data, time)
};
GLIMWICK_S2C(S2C_heartbeat, S2C_heartbeat_data);

// Uses the same body type as the login reply's `extra_fields`, so one routine can apply both.
GLIMWICK_S2C(S2C_info, S2C_info_data);

struct S2C_invited_data {
    int32_t invited = 0;
    int32_t credit = 0;
    GLIMWICK_RECORD(S2C_invited_data, invited, credit)
};
GLIMWICK_S2C(S2C_invited, S2C_invited_data);

// Carries both the change and a `spec_coin` amount. Both are floats, so adding up many changes
// gathers rounding error.
struct S2C_update_spec_coin_data {
    std::string type;
    float change = 0;
    float spec_coin = 0;
    bool switch_open = false;
    GLIMWICK_RECORD(S2C_update_spec_coin_data, type, change, spec_coin, switch_open)
};
GLIMWICK_S2C(S2C_update_spec_coin, S2C_update_spec_coin_data);

// AppPromoTaskState has the same two members and names the states 0 to 2; here the state is a bare
// number.
struct S2C_app_promo_task_data {
    int32_t state = 0;
    std::string name;
    GLIMWICK_RECORD(S2C_app_promo_task_data, state, name)
};
GLIMWICK_S2C(S2C_app_promo_task, S2C_app_promo_task_data);

struct S2C_consume_IAP_item_data {
    std::string productId;
    int32_t count = 0;
    // Reads 0 when left out, so a missing status looks the same as a status of 0.
    int32_t status = 0;
    GLIMWICK_RECORD(S2C_consume_IAP_item_data, productId, count, status)
};
GLIMWICK_S2C(S2C_consume_IAP_item, S2C_consume_IAP_item_data);

struct S2C_daily_sign_in_data {
    int32_t credit = 0;
    int32_t days = 0;
    bool extra = false;
    GLIMWICK_RECORD(S2C_daily_sign_in_data, credit, days, extra)
};
GLIMWICK_S2C(S2C_daily_sign_in, S2C_daily_sign_in_data);

namespace S2CProto {
// The free chest of "S2C_free_chest"; the account's `FreeChest` also counts refills.
struct FreeChest {
    // The namespace lets this struct and the account's FreeChest be included together without a
    // clash.
    int32_t time = 0;
    int32_t credit = 0;
    GLIMWICK_RECORD(FreeChest, time, credit)
};
}  // namespace S2CProto

struct S2C_free_chest_data {
    // The qualifier matters: a plain FreeChest would pick the account's record, which has one more
    // member.
    std::shared_ptr<S2CProto::FreeChest> freechest;
    GLIMWICK_RECORD(S2C_free_chest_data, freechest)
};
GLIMWICK_S2C(S2C_free_chest, S2C_free_chest_data);

// Lacks the `left_add` of GameCount, so updating Basic::reward_video from it means copying two
// members and deciding what happens to the third.
struct RewardVideo {
    int32_t left = 0;
    int32_t inc_time = 0;
    GLIMWICK_RECORD(RewardVideo, left, inc_time)
};

struct S2C_reward_data {
    std::string name;
    // A list, so one reward may bring several credits or none; do not read the first entry without
    // checking.
    std::vector<int32_t> credits;
    std::shared_ptr<RewardVideo> reward_video;
    GLIMWICK_RECORD(S2C_reward_data, name, credits, reward_video)
};
GLIMWICK_S2C(S2C_reward, S2C_reward_data);

struct S2C_lucky_spin_data {
    // Defaults to 0, which is also a valid index, so a reply without one looks like the first
    // award. Check it against the length of the award list before using it.
    int32_t award_index = 0;
    GLIMWICK_RECORD(S2C_lucky_spin_data, award_index)
};
GLIMWICK_S2C(S2C_lucky_spin, S2C_lucky_spin_data);

// The request also has a `type`, but the reply does not return it. Two requests with the same name
// and different types cannot be told apart by their replies' bodies.
struct S2C_get_counter_data {
    std::string name;
    int32_t cnt = 0;
    GLIMWICK_RECORD(S2C_get_counter_data, name, cnt)
};
GLIMWICK_S2C(S2C_get_counter, S2C_get_counter_data);

GLIMWICK_S2C(S2C_redeem_spec_coin, EmptyProtoData);

struct SpecCoinRecordData {
    int32_t time = 0;
    int32_t status = 0;
    // A float beside the double `amount`, so the two members differ in precision.
    float coins = 0;
    double amount = 0;
    std::string country;
    std::string currency;
    GLIMWICK_RECORD(SpecCoinRecordData, time, status, coins, amount, country, currency)
};

struct S2C_redeem_history_data {
    // Names the coin the records belong to; the records themselves do not repeat it.
    std::string type;
    std::vector<SpecCoinRecordData> records;
    GLIMWICK_RECORD(S2C_redeem_history_data, type, records)
};
GLIMWICK_S2C(S2C_redeem_history, S2C_redeem_history_data);

struct S2C_gift_country_data {
    std::vector<std::string> countries;
    GLIMWICK_RECORD(S2C_gift_country_data, countries)
};
GLIMWICK_S2C(S2C_gift_country, S2C_gift_country_data);

// One gift, despite the plural name; the list is in DiamondTypeCardData.
struct Gifts {
    int32_t id = 0;
    std::string currency;
    std::string type;
    int32_t credit = 0;
    double amount = 0;
    int32_t expire = 0;
    std::string provider;
    GLIMWICK_RECORD(Gifts, id, currency, type, credit, amount, expire, provider)
};

struct DiamondTypeCardData {
    // Given for the group and again in each gift. Nothing here makes the two agree.
    std::string provider;
    std::vector<Gifts> gifts;
    GLIMWICK_RECORD(DiamondTypeCardData, provider, gifts)
};

struct S2C_gift_list_data {
    std::vector<DiamondTypeCardData> gift_list;
    GLIMWICK_RECORD(S2C_gift_list_data, gift_list)
};
GLIMWICK_S2C(S2C_gift_list, S2C_gift_list_data);

GLIMWICK_S2C(S2C_redeem, EmptyProtoData);
// Raw JSON: test that a key exists and has the expected type before reading it.
GLIMWICK_S2C(S2C_push, Json);

struct S2C_broadcast_data {
    int32_t pri = 0;
    // May be null, and each text inside may be null as well, so two tests come before a text can
    // be shown.
    std::shared_ptr<BroadcastMsg> msg;
    std::string pg;
    GLIMWICK_RECORD(S2C_broadcast_data, pri, msg, pg)
};
GLIMWICK_S2C(S2C_broadcast, S2C_broadcast_data);

// Three fixed members, not a list, so a fourth reward would need a new member here and in the
// record list.
struct Probability {
    float reward1 = 0;
    float reward2 = 0;
    float reward3 = 0;
    GLIMWICK_RECORD(Probability, reward1, reward2, reward3)
};

struct S2C_common_raffle_extra_info_data {
    int32_t ticket = 0;
    int32_t rank = 0;
    double progress = 0;
    int32_t is_free = 0;
    // This and `now` both come from the server, so their difference does not depend on the
    // device's clock: 1700000600 minus 1700000000 leaves 600. Both are 64-bit; subtract before
    // narrowing.
    int64_t reveal_time = 0;
    int64_t now = 0;
    int32_t last_reward = 0;
    int32_t credit = 0;
    int32_t USDs = 0;
    int32_t reward_type = 0;
    std::shared_ptr<Probability> probability;
    int32_t last_ad_buy_time = 0;
    int32_t ad_lefts = 0;
    int32_t cur_buy_cnt0 = 0;
    int32_t cur_buy_cnt1 = 0;
    int32_t cur_buy_cnt2 = 0;
    GLIMWICK_RECORD(S2C_common_raffle_extra_info_data, ticket, rank, progress, is_free, reveal_time, now, last_reward,
                    credit, USDs, reward_type, probability, last_ad_buy_time, ad_lefts, cur_buy_cnt0, cur_buy_cnt1,
                    cur_buy_cnt2)
};
GLIMWICK_S2C(S2C_common_raffle_extra_info, S2C_common_raffle_extra_info_data);

struct HistoryInfo {
    int32_t NO = 0;
    std::string name;
    std::string icon;
    std::string country;
    int32_t revealed_time = 0;
    int32_t ticket = 0;
    int32_t price = 0;
    GLIMWICK_RECORD(HistoryInfo, NO, name, icon, country, revealed_time, ticket, price)
};

struct S2C_common_raffle_history_data {
    std::vector<HistoryInfo> history;
    GLIMWICK_RECORD(S2C_common_raffle_history_data, history)
};
GLIMWICK_S2C(S2C_common_raffle_history, S2C_common_raffle_history_data);

GLIMWICK_S2C(S2C_common_raffle_pool_buy_ticket, EmptyProtoData);
GLIMWICK_S2C(S2C_common_raffle_pool_free_ticket, EmptyProtoData);
GLIMWICK_S2C(S2C_get_common_raffle_reward, EmptyProtoData);

struct S2C_credit2USD_data {
    double USD = 0;
    GLIMWICK_RECORD(S2C_credit2USD_data, USD)
};
GLIMWICK_S2C(S2C_credit2USD, S2C_credit2USD_data);

struct S2C_daily_check_in_data {
    int32_t credit = 0;
    // The same type as Basic::daily_check_in, so the handle can take that one's place, but only
    // after a null test.
    std::shared_ptr<BasicDailyCheckIn> daily_check_in;
    GLIMWICK_RECORD(S2C_daily_check_in_data, credit, daily_check_in)
};
GLIMWICK_S2C(S2C_daily_check_in, S2C_daily_check_in_data);

GLIMWICK_S2C(S2C_except, Json);

struct FriendInfo {
    std::string uid;
    int32_t valid_online_time = 0;
    std::string icon;
    std::string nick;
    GLIMWICK_RECORD(FriendInfo, uid, valid_online_time, icon, nick)
};

struct S2C_friends_info_data {
    // A text here, while the other replies in this header give their status as a number.
    std::string status;
    std::vector<FriendInfo> result;
    GLIMWICK_RECORD(S2C_friends_info_data, status, result)
};
GLIMWICK_S2C(S2C_friends_info, S2C_friends_info_data);

struct S2C_game_award_times_data {
    std::string game;
    int32_t credit = 0;
    int32_t times = 0;
    GLIMWICK_RECORD(S2C_game_award_times_data, game, credit, times)
};
GLIMWICK_S2C(S2C_game_award_times, S2C_game_award_times_data);

struct S2C_get_preference_data {
    // Same type as the login reply's `preferences`, and null when left out.
    std::shared_ptr<Preferences> preferences;
    GLIMWICK_RECORD(S2C_get_preference_data, preferences)
};
GLIMWICK_S2C(S2C_get_preference, S2C_get_preference_data);

// Shared by the replies that bring back only a status. A missing status reads as 0, and a member
// added here reaches all of them.
struct ProtoStatusData {
    int32_t status = 0;
    GLIMWICK_RECORD(ProtoStatusData, status)
};
GLIMWICK_S2C(S2C_get_verify_code, ProtoStatusData);
GLIMWICK_S2C(S2C_invite_wakeup, EmptyProtoData);
GLIMWICK_S2C(S2C_invite_wakeup_collect, EmptyProtoData);
GLIMWICK_S2C(S2C_paypaltrial_reduce_time, ProtoStatusData);
GLIMWICK_S2C(S2C_preferences, Json);

struct UserInfoData {
    int32_t score = 0;
    int32_t num = 0;
    std::string name;
    int32_t change_num = 0;
    std::string icon;
    int32_t sub_score = 0;
    GLIMWICK_RECORD(UserInfoData, score, num, name, change_num, icon, sub_score)
};

// `num` is a text for a season but a number in UserInfoData, so the two cannot be compared
// directly.
struct CurSeason {
    std::string num;
    std::vector<UserInfoData> ranking;
    // Null when left out, and separate from `ranking`: the player may have an entry here without
    // being in that list. PreSeason has no such member.
    std::shared_ptr<UserInfoData> personal_ranking;
    GLIMWICK_RECORD(CurSeason, num, ranking, personal_ranking)
};

struct PreSeason {
    std::string num;
    std::vector<UserInfoData> ranking;
    GLIMWICK_RECORD(PreSeason, num, ranking)
};

// Either season may be missing on its own, so test both handles separately.
struct S2C_ranking_v2_data {
    int32_t next_season_time = 0;
    std::shared_ptr<CurSeason> cur_season;
    std::shared_ptr<PreSeason> pre_season;
    GLIMWICK_RECORD(S2C_ranking_v2_data, next_season_time, cur_season, pre_season)
};
GLIMWICK_S2C(S2C_ranking_v2, S2C_ranking_v2_data);

GLIMWICK_S2C(S2C_redeem_cash, EmptyProtoData);
GLIMWICK_S2C(S2C_set_personal, Json);
GLIMWICK_S2C(S2C_unlogined, Json);
GLIMWICK_S2C(S2C_verify_code, ProtoStatusData);

// Status and item are independent members; check the status and also test the handle, because
// nothing here guarantees an item for a given status.
struct S2C_verify_token_data {
    int32_t status = 0;
    std::shared_ptr<IAP_Item> IAP_item;
    GLIMWICK_RECORD(S2C_verify_token_data, status, IAP_item)
};
GLIMWICK_S2C(S2C_verify_token, S2C_verify_token_data);

#undef GLIMWICK_S2C
