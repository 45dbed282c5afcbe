// The server's answers to the messages of login, heartbeat, preferences, info, invitations, balances and personal
// data. Requests are read through the client's own records, so a member of the wrong kind is refused the way the
// client would refuse it; replies are written in the records' full form.
#include <random>

#include "server/proto/C2SProtos.h"
#include "server/proto/C2S_update_credit.h"
#include "server/proto/C2S_update_spec_coin.h"
#include "server/proto/C2S_update_usd.h"
#include "server/proto/S2CProtos.h"
#include "services/serialize/SerializeUtil.h"
#include "tools/devserver/DevServer.h"

namespace devserver {

namespace {

// Reads the document into record T and writes it back, so stored JSON leaves in the shape the
// record defines rather than as it happens to be stored.
template <typename T>
Json Normalized(const Json& document) {
    return SerializeUtil::ToJsonDocument(SerializeUtil::FromDocument<T>(document));
}

// A message without "data" is read as an empty object. What FromDocument throws passes through to
// the caller; Login catches it and answers BAD REQUEST.
template <typename T>
T ReadBody(const Request& request) {
    const auto data = request.message.find("data");
    return SerializeUtil::FromDocument<T>(data == request.message.end() ? Json::object() : *data);
}

std::string RandomText(size_t length, std::string_view alphabet) {
    // Seeded once per thread and then kept, so successive calls continue one sequence.
    static thread_local std::mt19937 random(std::random_device{}());
    // The alphabet must not be empty: size() - 1 would wrap round to a huge upper bound.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text.push_back(alphabet[pick(random)]);
    return text;
}

// Builds a player with an unused uid and invite code but does not store it; Login saves it after
// counting the login. Both values are drawn again until the store knows no player with them.
Player NewPlayer(DevServer& server) {
    Player player;
    do {
        player.uid = RandomText(16, "0123456789abcdef");
    } while (server.Store().Find(player.uid));
    do {
        // The alphabet leaves out I, O, 0 and 1, which are easily confused when a code is typed by
        // hand.
        player.invite_code = RandomText(6, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    } while (server.Store().FindByInviteCode(player.invite_code));
    player.reg_time = server.Now();
    player.basic = Json{{"credit", 0}, {"USD", 0}, {"IDP", 30}, {"gifts_switch", true}, {"SPEC_COIN", {{"PP", 0}}}};
    return player;
}

// The parts of the player's info named in `fields`, and only those: the client tests their presence.
Json InfoParts(DevServer& server, const Player& player, const std::vector<std::string>& fields) {
    Json parts = Json::object();
    for (const std::string& field : fields) {
        if (field == "basic") {
            parts["basic"] = Normalized<Basic>(player.basic);
        } else if (field == "personal") {
            parts["personal"] = Normalized<Personal>(player.personal);
        } else if (field == "invite") {
            // The invite credit is worked out on each request from the count and the configured
            // amount: 3 invitations at 500 give 1500. Without an "invite" section in the
            // configuration it is 0.
            const Json invite = server.OperationConfig().value("invite", Json::object());
            parts["invite"] = Normalized<Invite>(Json{{"code", player.invite_code},
                                                      {"count", player.invite_count},
                                                      {"credit", player.invite_count * invite.value("credit", 0)}});
        } else if (field == "invite_wakeup") {
            parts["invite_wakeup"] = Normalized<InviteWakeup>(Json{{"can_wakeup", false}, {"summary", Json::object()}});
        } else if (field == "gifts" || field == "redeem_cashes" || field == "credits" || field == "rank_commision" ||
                   field == "daily_tasks_scratcher") {
            // These lists are not kept by the server, so they are always sent empty. A field name
            // that matches no branch is left out without an error.
            parts[field] = Json::array();
        } else if (field == "SPEC_COINs") {
            parts[field] = Normalized<SPEC_COINs>(Json::object());
        } else if (field == "SPEC_COIN_records") {
            parts[field] = Normalized<SPEC_COIN_records>(Json{{"PP", Json::object()}});
        }
    }
    return parts;
}

// A message other than the login on a connection that has not logged in.
bool RequireLogin(Request& request) {
    if (request.player)
        return true;
    request.Reply("S2C_unlogined", Json::object(), "NOT LOGINED");
    return false;
}

// Reads the request, lets a prepared answer override the outcome, then finds or creates the
// player, saves and binds it, and builds the full reply. The refusals return before the store is
// touched, so they do not count as logins.
void Login(Request& request) {
    DevServer& server = request.server;
    C2S_reg_login_data body;
    try {
        body = ReadBody<C2S_reg_login_data>(request);
    } catch (const std::exception& e) {
        server.Log(std::string("[DevServer]Bad login request: ") + e.what());
        request.Reply("S2C_reg_login", Json(), "BAD REQUEST");
        return;
    }
    // Taken after the body has been read, so a malformed request returns without asking for the
    // prepared answer.
    const std::optional<LoginAnswer> answer = server.TakeLoginAnswer();
    if (answer && answer->err == "RELOGIN MUST DELAY") {
        request.Reply("S2C_reg_login", Json{{"must_delay", answer->must_delay}}, answer->err);
        return;
    }
    if (answer && answer->err == "MUST UPDATE") {
        // An answer that carries no update of its own gets a mandatory one with a very high
        // version.
        Json update = answer->update.is_null() ? Json{{"must", true}, {"ver", "99.0.0"}, {"url", "market://glimwick"}}
                                               : answer->update;
        request.Reply("S2C_reg_login", Json{{"update", Normalized<Update>(update)}}, answer->err);
        return;
    }
    // Other errors go out with no data. An answer with an empty err lets the login go on and may
    // still add an update to the reply further down.
    if (answer && !answer->err.empty()) {
        request.Reply("S2C_reg_login", Json(), answer->err);
        return;
    }

    const std::string askedUid = body.crypt_info && body.crypt_info->uid ? *body.crypt_info->uid : std::string();
    std::optional<Player> known = askedUid.empty() ? std::nullopt : server.Store().Find(askedUid);
    // A uid the store does not know is not adopted: the client gets a new player with a new uid,
    // which it learns from the reply.
    Player player = known ? *known : NewPlayer(server);
    const int64_t now = server.Now();
    // Whole days since the epoch in UTC: second 86399 is day 0 and 86400 is day 1. Several logins
    // on one day raise login_cnt each time but login_days once.
    const int64_t day = now / 86400;
    player.login_cnt += 1;
    if (day != player.last_login_day) {
        player.login_days += 1;
        player.last_login_day = day;
    }
    // Saved before binding, so the uid tied to the connection already exists in the store.
    server.Store().Save(player);
    server.BindPlayer(request.connection, player.uid);

    S2C_reg_login_data reply;
    reply.uid = player.uid;
    reply.login_cnt = player.login_cnt;
    reply.login_days = player.login_days;
    reply.ip_country = "US";
    reply.country = "US";
    reply.invite_code = player.invite_code;
    reply.now = static_cast<int32_t>(now);
    reply.reg_time = static_cast<int32_t>(player.reg_time);
    reply.conf_hash = server.OperationConfigHash();
    // The record supplies the plain members; the sections below are then set on the JSON document,
    // replacing whatever the record wrote under those names.
    Json data = SerializeUtil::ToJsonDocument(reply);
    data["basic"] = Normalized<Basic>(player.basic);
    data["personal"] = Normalized<Personal>(player.personal);
    data["preferences"] = player.preferences;
    data["invite_wakeup"] = Normalized<InviteWakeup>(Json{{"can_wakeup", false}});
    if (answer && !answer->update.is_null())
        data["update"] = Normalized<Update>(answer->update);
    // A client that sends the current hash already has the configuration, so it gets null in place
    // of the whole document. A missing hash counts as out of date.
    const bool confCurrent = body.conf_hash && *body.conf_hash == server.OperationConfigHash();
    data["conf"] = confCurrent ? Json() : Normalized<Conf>(server.OperationConfig());
    data["extra_fields"] = InfoParts(server, player, body.extra_fields);
    const SettingsDocument& settings = server.Settings();
    // Over Wss the settings travel inside the reply; on the other transport the client gets an
    // address to load them from.
    if (server.GetTransport() == Transport::Wss) {
        const bool settingsCurrent = body.game_settings_info && body.game_settings_info->hash &&
                                     *body.game_settings_info->hash == settings.Hash();
        GameSettingsInfo info;
        info.hash = settings.Hash();
        // With a matching hash the archive is empty and cur_ver equals latest_ver, 1 and 1;
        // otherwise the archive is sent with cur_ver 0 against latest_ver 1.
        info.zip = settingsCurrent ? std::string() : settings.Zip();
        info.cur_ver = settingsCurrent ? 1 : 0;
        info.latest_ver = 1;
        data["game_settings_info"] = SerializeUtil::ToJsonDocument(info);
    } else {
        data["game_settings_url"] = server.SettingsUrl();
    }
    request.Reply("S2C_reg_login", data);
}

void Heartbeat(Request& request) {
    // The login check runs first, so a connection that has not logged in is told so even while
    // heartbeats are silenced.
    if (!RequireLogin(request) || request.server.SilentHeartbeat())
        return;
    request.Reply("S2C_heartbeat", Json{{"time", request.server.Now()}});
}

// Stored only when its data version is higher than the stored one; the changed keys replace their values.
void StorePreferences(Request& request) {
    if (!RequireLogin(request))
        return;
    Player& player = *request.player;
    const Json data = request.message.value("data", Json());
    // The order of the tests matters: data is const, and indexing a const document with a missing
    // key is not allowed, so contains must come before data["data_ver"].
    if (!data.is_object() || !data.contains("data_ver") || !data["data_ver"].is_number_integer()) {
        request.Reply("S2C_preferences", Json{{"data_ver", player.data_ver}}, "BAD DATA_VER");
        return;
    }
    const int64_t version = data["data_ver"].get<int64_t>();
    // With version 5 stored, 7 is merged in, while 5 or 4 changes nothing and is still answered
    // without an error. The reply's 5 tells the client which version the server holds.
    if (version > player.data_ver) {
        if (!player.preferences.is_object())
            player.preferences = Json::object();
        // Keys absent from the message keep their stored values. The version is skipped here and
        // written afterwards, both into the document and into the player's own field that the next
        // comparison reads.
        for (const auto& [key, value] : data.items()) {
            if (key != "data_ver")
                player.preferences[key] = value;
        }
        player.preferences["data_ver"] = version;
        player.data_ver = version;
        request.server.Store().Save(player);
    }
    request.Reply("S2C_preferences", Json{{"data_ver", player.data_ver}});
}

void Info(Request& request) {
    if (!RequireLogin(request))
        return;
    const auto body = ReadBody<C2S_info_data>(request);
    request.Reply("S2C_info", InfoParts(request.server, *request.player, body.fields));
}

// Books an invitation on both sides: the invited player gets the credit now, while the inviter's
// count goes up and InfoParts turns that count into credit when asked. The code is checked before
// the earlier invitation, so a bad code is reported as INVALID CODE even to a player already
// invited.
void Invited(Request& request) {
    if (!RequireLogin(request))
        return;
    DevServer& server = request.server;
    Player& player = *request.player;
    const auto body = ReadBody<C2S_invited_data>(request);
    std::optional<Player> inviter = body.code ? server.Store().FindByInviteCode(*body.code) : std::nullopt;
    // Besides barring self-invitation, this keeps the two saves below apart: inviter is a separate
    // copy, and for the same uid it would be written over the player just changed.
    if (!inviter || inviter->uid == player.uid) {
        request.Reply("S2C_invited", Json::object(), "INVALID CODE");
        return;
    }
    if (!player.invited_by.empty()) {
        request.Reply("S2C_invited", Json::object(), "ALREADY INVITED");
        return;
    }
    const int32_t credit = server.OperationConfig().value("invite", Json::object()).value("invited_credit", 0);
    player.invited_by = inviter->uid;
    player.personal["invited"] = 1;
    player.basic["credit"] = player.basic.value("credit", 0) + credit;
    inviter->invite_count += 1;
    server.Store().Save(player);
    server.Store().Save(*inviter);
    request.Reply("S2C_invited", Json{{"invited", 1}, {"credit", credit}});
}

// The change may be negative. From 100, a change of -30 leaves 70, and -100 leaves exactly 0,
// which is allowed; -150 is refused, nothing is saved and the reply repeats the 100.
void UpdateCredit(Request& request) {
    if (!RequireLogin(request))
        return;
    Player& player = *request.player;
    const auto body = ReadBody<C2S_update_credit_data>(request);
    const int64_t credit = player.basic.value("credit", int64_t{0}) + body.change;
    if (credit < 0) {
        request.Reply("S2C_update_credit", Json{{"credit", player.basic.value("credit", 0)}}, "NOT ENOUGH CREDIT");
        return;
    }
    player.basic["credit"] = credit;
    request.server.Store().Save(player);
    request.Reply("S2C_update_credit", Json{{"credit", credit}});
}

// Works like UpdateCredit but in floating point. The balance is stored under "USD" and reported
// under "usd".
void UpdateUsd(Request& request) {
    if (!RequireLogin(request))
        return;
    Player& player = *request.player;
    const auto body = ReadBody<C2S_update_usd_data>(request);
    const double usd = player.basic.value("USD", 0.0) + body.change;
    if (usd < 0) {
        request.Reply("S2C_update_usd", Json{{"usd", player.basic.value("USD", 0.0)}}, "NOT ENOUGH USD");
        return;
    }
    player.basic["USD"] = usd;
    request.server.Store().Save(player);
    request.Reply("S2C_update_usd", Json{{"usd", usd}});
}

void UpdateSpecCoin(Request& request) {
    if (!RequireLogin(request))
        return;
    Player& player = *request.player;
    const auto body = ReadBody<C2S_update_spec_coin_data>(request);
    const std::string kind = body.type.empty() ? std::string("PP") : body.type;
    // A reference into the player's own document, so setting coins[kind] below changes the player
    // that is then saved. Indexing creates a missing entry as null, which the next check turns
    // into an object.
    Json& coins = player.basic["SPEC_COIN"];
    if (!coins.is_object())
        coins = Json::object();
    const double balance = coins.value(kind, 0.0) + body.change;
    if (balance < 0) {
        // A refusal reports a change of 0 with the untouched balance, so the client can tell that
        // nothing was booked.
        request.Reply(
            "S2C_update_spec_coin",
            Json{{"type", kind}, {"change", 0}, {"spec_coin", coins.value(kind, 0.0)}, {"switch_open", false}},
            "NOT ENOUGH SPEC_COIN");
        return;
    }
    coins[kind] = balance;
    request.server.Store().Save(player);
    request.Reply("S2C_update_spec_coin",
                  Json{{"type", kind}, {"change", body.change}, {"spec_coin", balance}, {"switch_open", false}});
}

// Members sent as null are left as they are.
void SetPersonal(Request& request) {
    if (!RequireLogin(request))
        return;
    Player& player = *request.player;
    const auto body = ReadBody<C2S_set_personal_data>(request);
    // Pairs each stored name with a pointer into body, so body must outlive the loop. A new
    // personal member needs its row here to be stored.
    const std::pair<const char*, const ProtoText*> members[] = {
        {"nick", &body.nick},     {"icon", &body.icon},   {"sex", &body.sex},
        {"mobile", &body.mobile}, {"email", &body.email}, {"firebase_token", &body.firebase_token}};
    for (const auto& [name, value] : members) {
        if (*value)
            player.personal[name] = **value;
    }
    request.server.Store().Save(player);
    request.Reply("S2C_set_personal", Normalized<Personal>(player.personal));
}

}  // namespace

// Ties each request type to its function. Login is the one handler that works without a bound
// player; the others call RequireLogin before they use request.player, and an added handler that
// reads the player must do the same.
void AddBuiltInHandlers(DevServer& server) {
    server.AddHandler("C2S_reg_login", Login);
    server.AddHandler("C2S_heartbeat", Heartbeat);
    server.AddHandler("C2S_preferences", StorePreferences);
    server.AddHandler("C2S_info", Info);
    server.AddHandler("C2S_invited", Invited);
    server.AddHandler("C2S_update_credit", UpdateCredit);
    server.AddHandler("C2S_update_usd", UpdateUsd);
    server.AddHandler("C2S_update_spec_coin", UpdateSpecCoin);
    server.AddHandler("C2S_set_personal", SetPersonal);
}

}  // namespace devserver
