/*
 * Gives every request its JSON shape: a body struct lists its members for the serializer, and a
 * message class wraps the body and stamps its own name into `type`. A sender fills `data` and
 * passes the message on to be encoded as text or as a binary frame. Most classes come from one
 * macro; C2S_info and C2S_set_personal are spelled out because they add constants or a copying
 * method. Body defaults apply only when the message is constructed, so a sender that reuses one
 * must set or clear whatever the previous send left in it.
 */
#pragma once
// The client-to-server messages. Each record sets `type` to its own name; text members never set go out as null.
// Several senders keep one record and reuse it for every send.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/proto/BaseJsonProto.h"
#include "server/proto/C2S_preferences.h"
#include "server/proto/C2S_update_credit.h"
#include "server/proto/C2S_update_spec_coin.h"
#include "server/proto/C2S_update_usd.h"
#include "server/proto/InfoRecords.h"
#include "services/serialize/JsonTraits.h"

using ProtoText = std::optional<std::string>;

// A body with no members: written as {}.
struct EmptyProtoData {
    // Replies in S2CProtos.h use this body too, so a member added here would show up in both
    // directions.
    GLIMWICK_RECORD(EmptyProtoData)
};

// `#Name` turns the class name into the wire name: GLIMWICK_C2S(C2S_push, C2S_push_data) yields a
// class C2S_push whose `type` is "C2S_push". Renaming a class therefore changes what is sent. The
// body struct has to be defined before the macro is used, and each use ends with its own
// semicolon.
#define GLIMWICK_C2S(Name, Data)                      \
    class Name : public Tavorin::C2SJsonProto<Data> { \
    public:                                           \
        Name() { type = #Name; }                      \
    }

struct C2S_ad_event_data {
    ProtoText sdk;
    // Belongs to the body and is separate from the message's own `type`, which the constructor
    // fills.
    ProtoText type;
    ProtoText id;
    ProtoText name;
    ProtoText event;
    GLIMWICK_RECORD(C2S_ad_event_data, sdk, type, id, name, event)
};
GLIMWICK_C2S(C2S_ad_event, C2S_ad_event_data);

struct C2S_adwords_data {
    // Unset and empty differ: an unset ProtoText goes out as null, while one assigned "" goes out
    // as an empty text.
    ProtoText referrer;
    GLIMWICK_RECORD(C2S_adwords_data, referrer)
};
GLIMWICK_C2S(C2S_adwords, C2S_adwords_data);

struct C2S_app_promo_task_data {
    ProtoText name;
    int32_t action = 0;
    GLIMWICK_RECORD(C2S_app_promo_task_data, name, action)
};
GLIMWICK_C2S(C2S_app_promo_task, C2S_app_promo_task_data);

// S2C_broadcast_data holds this same record, so a change here alters both the request and the
// incoming broadcast.
struct BroadcastMsg {
    ProtoText def;
    ProtoText FR;
    ProtoText BR;
    GLIMWICK_RECORD(BroadcastMsg, def, FR, BR)
};

struct C2S_broadcast_data {
    // Null until the sender creates a record. Copying the handle shares the record, so a fresh one
    // is needed when an earlier message must stay unchanged.
    std::shared_ptr<BroadcastMsg> msg;
    GLIMWICK_RECORD(C2S_broadcast_data, msg)
};
GLIMWICK_C2S(C2S_broadcast, C2S_broadcast_data);

struct C2S_clear_push_data {
    // The elements are plain strings, so unlike a ProtoText an entry can be empty but not null.
    std::vector<std::string> types;
    GLIMWICK_RECORD(C2S_clear_push_data, types)
};
GLIMWICK_C2S(C2S_clear_push, C2S_clear_push_data);

struct C2S_consume_IAP_item_data {
    ProtoText productId;
    // Left at 0 unless the sender sets it; the default does not mean one item.
    int32_t count = 0;
    GLIMWICK_RECORD(C2S_consume_IAP_item_data, productId, count)
};
GLIMWICK_C2S(C2S_consume_IAP_item, C2S_consume_IAP_item_data);

struct C2S_daily_sign_in_data {
    bool close = false;
    bool extra = false;
    GLIMWICK_RECORD(C2S_daily_sign_in_data, close, extra)
};
GLIMWICK_C2S(C2S_daily_sign_in, C2S_daily_sign_in_data);

GLIMWICK_C2S(C2S_free_chest, EmptyProtoData);

struct C2S_game_finish_data {
    ProtoText game;
    int32_t id = 0;
    GLIMWICK_RECORD(C2S_game_finish_data, game, id)
};
GLIMWICK_C2S(C2S_game_finish, C2S_game_finish_data);

GLIMWICK_C2S(C2S_gift_country, EmptyProtoData);

struct C2S_gift_list_data {
    ProtoText country;
    GLIMWICK_RECORD(C2S_gift_list_data, country)
};
GLIMWICK_C2S(C2S_gift_list, C2S_gift_list_data);

GLIMWICK_C2S(C2S_heartbeat, EmptyProtoData);

// Holds the names of the wanted parts, taken from the field_ constants of C2S_info. Adding
// field_basic and field_credits makes the list "basic", "credits". Clear it before reusing the
// message, or the earlier names are asked for again.
struct C2S_info_data {
    std::vector<std::string> fields;
    GLIMWICK_RECORD(C2S_info_data, fields)
};

class C2S_info : public Tavorin::C2SJsonProto<C2S_info_data> {
public:
    // The parts of the player's info that may be asked for.
    static constexpr const char* field_basic = "basic";
    static constexpr const char* field_credits = "credits";
    // S2C_info_data declares no member of this name, nor one for field_share_tasks, so a part sent
    // under either key is skipped when that record is read.
    static constexpr const char* field_msgs = "msgs";
    static constexpr const char* field_gifts = "gifts";
    static constexpr const char* field_personal = "personal";
    static constexpr const char* field_invite = "invite";
    static constexpr const char* field_share_tasks = "share_tasks";
    static constexpr const char* field_invite_wakeup = "invite_wakeup";
    static constexpr const char* field_redeem_cashes = "redeem_cashes";
    // The mixed case matters: this and the next constant match the member names of S2C_info_data
    // letter for letter.
    static constexpr const char* field_SPEC_COINs = "SPEC_COINs";
    static constexpr const char* field_SPEC_COIN_records = "SPEC_COIN_records";

    C2S_info() { type = "C2S_info"; }
};

struct C2S_invited_data {
    ProtoText code;
    GLIMWICK_RECORD(C2S_invited_data, code)
};
GLIMWICK_C2S(C2S_invited, C2S_invited_data);

struct C2S_lucky_spin_data {
    int32_t tutorial = 0;
    // Starts as true, unlike the other flags of this body, so a spin without an award has to clear
    // it explicitly, and a reused message has to set it again afterwards.
    bool award = true;
    bool super_spin = false;
    GLIMWICK_RECORD(C2S_lucky_spin_data, tutorial, award, super_spin)
};
GLIMWICK_C2S(C2S_lucky_spin, C2S_lucky_spin_data);

struct C2S_push_data {
    ProtoText type;
    ProtoText content;
    ProtoText title;
    int32_t start = 0;
    int32_t end = 0;
    int32_t interval = 0;
    GLIMWICK_RECORD(C2S_push_data, type, content, title, start, end, interval)
};
GLIMWICK_C2S(C2S_push, C2S_push_data);

// The two contact texts are independent; whichever the sender leaves unset goes out as null.
struct C2S_redeem_data {
    int32_t id = 0;
    ProtoText redeem_email;
    ProtoText mobile;
    GLIMWICK_RECORD(C2S_redeem_data, id, redeem_email, mobile)
};
GLIMWICK_C2S(C2S_redeem, C2S_redeem_data);

struct C2S_redeem_spec_coin_data {
    // A float holds about seven significant digits: 16777217 is stored as 16777216.
    float amount = 0;
    ProtoText redeem_email;
    ProtoText mobile;
    ProtoText type;
    ProtoText country;
    GLIMWICK_RECORD(C2S_redeem_spec_coin_data, amount, redeem_email, mobile, type, country)
};
GLIMWICK_C2S(C2S_redeem_spec_coin, C2S_redeem_spec_coin_data);

struct C2S_redeem_history_data {
    // Starts with a value instead of null, the same "PP" that C2S_update_spec_coin_data starts
    // with, so a request sent without touching the body asks for that coin.
    ProtoText type = "PP";
    GLIMWICK_RECORD(C2S_redeem_history_data, type)
};
GLIMWICK_C2S(C2S_redeem_history, C2S_redeem_history_data);

struct Info {
    ProtoText pg;
    ProtoText ver;
    // C2S_reg_login_data has a `ver_code` of its own. Nothing ties the two together, so the sender
    // must fill both.
    int32_t ver_code = 0;
    int32_t sdk_int = 0;
    ProtoText lang;
    ProtoText dev_fac;
    ProtoText dev_model;
    ProtoText network;
    ProtoText resolution;
    ProtoText channel;
    // A number and not a bool, so it goes out as 0 or another integer and not as true or false.
    int32_t root = 0;
    ProtoText imsi;
    int32_t tz = 0;
    ProtoText os_ver;
    GLIMWICK_RECORD(Info, pg, ver, ver_code, sdk_int, lang, dev_fac, dev_model, network, resolution, channel, root,
                    imsi, tz, os_ver)
};

struct CryptInfo {
    ProtoText aid;
    ProtoText rc;
    ProtoText umid;
    ProtoText idfa;
    ProtoText hash;
    ProtoText uid;
    bool crack_conf = false;
    GLIMWICK_RECORD(CryptInfo, aid, rc, umid, idfa, hash, uid, crack_conf)
};

struct GameSettingsReqInfo {
    // The reply's GameSettingsInfo leaves its `zip` empty when this hash is current, so a stale or
    // unset hash decides whether the settings come back in full.
    ProtoText hash;
    bool zip = false;
    GLIMWICK_RECORD(GameSettingsReqInfo, hash, zip)
};

struct C2S_reg_login_data {
    ProtoText pg;
    int32_t ver_code = 0;
    // This and `crypt_info` are null until the sender creates them; filling the outer body alone
    // sends neither.
    std::shared_ptr<Info> info;
    std::shared_ptr<CryptInfo> crypt_info;
    std::vector<std::string> network_config;
    ProtoText conf_hash;
    bool d = true;
    bool relogin = false;
    // Independent of `game_settings_info`: setting the flag does not create that record, nor the
    // other way round.
    bool game_settings = false;
    // Only for a "wss:" address, else null.
    std::shared_ptr<GameSettingsReqInfo> game_settings_info;
    // Same kind of list as C2S_info_data::fields. The parts come back in the login reply's
    // `extra_fields` as an S2C_info_data, which saves a separate C2S_info.
    std::vector<std::string> extra_fields;
    GLIMWICK_RECORD(C2S_reg_login_data, pg, ver_code, info, crypt_info, network_config, conf_hash, d, relogin,
                    game_settings, game_settings_info, extra_fields)
};
GLIMWICK_C2S(C2S_reg_login, C2S_reg_login_data);

struct C2S_reward_data {
    ProtoText name;
    // A single text, so structured parameters must be turned into text before they are stored
    // here.
    ProtoText params;
    GLIMWICK_RECORD(C2S_reward_data, name, params)
};
GLIMWICK_C2S(C2S_reward, C2S_reward_data);

struct C2S_reward_control_data {
    // The trailing underscore is needed because `switch` is a C++ keyword.
    int32_t switch_ = 0;
    ProtoText game;
    GLIMWICK_RECORD(C2S_reward_control_data, switch_, game)
};
GLIMWICK_C2S(C2S_reward_control, C2S_reward_control_data);

struct C2S_set_personal_data {
    ProtoText nick;
    ProtoText icon;
    ProtoText sex;
    ProtoText mobile;
    ProtoText email;
    ProtoText firebase_token;
    GLIMWICK_RECORD(C2S_set_personal_data, nick, icon, sex, mobile, email, firebase_token)
};

class C2S_set_personal : public Tavorin::C2SJsonProto<C2S_set_personal_data> {
public:
    C2S_set_personal() { type = "C2S_set_personal"; }
    // Copies the personal texts of `p` into the body.
    void SetData(const Personal& p) {
        // Personal's plain strings always produce a set value here, so an empty nick is sent as ""
        // and not as null. Only these six members are copied; `invited`, `redeem_cnt` and
        // `redeem_email` stay behind.
        data.nick = p.nick;
        data.icon = p.icon;
        data.sex = p.sex;
        data.mobile = p.mobile;
        data.email = p.email;
        // Both sides are optional, so a missing token stays null, and it also erases a token left
        // from an earlier call.
        data.firebase_token = p.firebase_token;
    }
};

struct UserEvent {
    ProtoText e;
    int32_t times = 0;
    GLIMWICK_RECORD(UserEvent, e, times)
};

struct C2S_user_event_data {
    int32_t session_time = 0;
    // A reused message keeps its events; clear the list after a send or they are reported twice.
    std::vector<UserEvent> events;
    GLIMWICK_RECORD(C2S_user_event_data, session_time, events)
};
GLIMWICK_C2S(C2S_user_event, C2S_user_event_data);

// Both halves are text, so a numeric status has to be formatted before it is stored.
struct UserStatus {
    ProtoText name;
    ProtoText value;
    GLIMWICK_RECORD(UserStatus, name, value)
};

struct C2S_user_status_data {
    std::vector<UserStatus> status;
    GLIMWICK_RECORD(C2S_user_status_data, status)
};
GLIMWICK_C2S(C2S_user_status, C2S_user_status_data);

struct C2S_get_counter_data {
    ProtoText name;
    ProtoText type;
    GLIMWICK_RECORD(C2S_get_counter_data, name, type)
};
GLIMWICK_C2S(C2S_get_counter, C2S_get_counter_data);

struct C2S_add_counter_data {
    ProtoText name;
    // Starts at 1 and not 0, so a message with only its name set still counts one. A reused
    // message keeps the last count.
    int32_t cnt = 1;
    ProtoText type;
    GLIMWICK_RECORD(C2S_add_counter_data, name, cnt, type)
};
GLIMWICK_C2S(C2S_add_counter, C2S_add_counter_data);

// Registered so that the registry matches the server's list; nothing builds them, their body is an empty object.
GLIMWICK_C2S(C2S_common_raffle_extra_info, EmptyProtoData);
GLIMWICK_C2S(C2S_common_raffle_history, EmptyProtoData);
GLIMWICK_C2S(C2S_common_raffle_pool_buy_ticket, EmptyProtoData);
GLIMWICK_C2S(C2S_common_raffle_pool_free_ticket, EmptyProtoData);
GLIMWICK_C2S(C2S_credit2USD, EmptyProtoData);
GLIMWICK_C2S(C2S_daily_check_in, EmptyProtoData);
GLIMWICK_C2S(C2S_friends_info, EmptyProtoData);
GLIMWICK_C2S(C2S_get_common_raffle_reward, EmptyProtoData);
GLIMWICK_C2S(C2S_get_preference, EmptyProtoData);
GLIMWICK_C2S(C2S_get_verify_code, EmptyProtoData);
GLIMWICK_C2S(C2S_invite_wakeup, EmptyProtoData);
GLIMWICK_C2S(C2S_invite_wakeup_collect, EmptyProtoData);
GLIMWICK_C2S(C2S_paypaltrial_reduce_time, EmptyProtoData);
GLIMWICK_C2S(C2S_ranking_v2, EmptyProtoData);
GLIMWICK_C2S(C2S_redeem_cash, EmptyProtoData);
GLIMWICK_C2S(C2S_verify_code, EmptyProtoData);
GLIMWICK_C2S(C2S_verify_token, EmptyProtoData);

#undef GLIMWICK_C2S
