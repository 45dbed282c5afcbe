/*
 * Gathers statistics in two maps, statusDict and eventsDict, and moves them to the server or to
 * stored preferences. OnGameStart starts the send loops, merges what was stored and sends at once
 * if logged in. A send empties its map only on success, so a failed one is repeated by the next
 * loop. OnDispose makes a last attempt and stores whatever could not go out.
 */
#include "server/session/UserSessionCtrl.h"

#include <exception>
#include <limits>

#include "framework/app/AppGlobal.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "framework/timer/TimerUtil.h"
#include "server/WSNetMgr.h"
#include "server/login/LoginModel.h"
#include "services/prefs/PrefsUtil.h"
#include "services/serialize/SerializeUtil.h"

namespace {

// The stored map under `key` as a JSON object; nothing (logged) when it is missing or unreadable.
std::optional<Json> ReadStored(const std::string& key) {
    if (!PrefsUtil::HasKey(key))
        return std::nullopt;
    try {
        Json stored = SerializeUtil::Parse(PrefsUtil::ReadString(key));
        if (stored.is_object())
            return stored;
    } catch (const std::exception&) {
    }
    // Reached both when parsing throws and when the text parses to something other than an object,
    // such as an array; callers then go on as if nothing were stored.
    LogUtil::LogErrorFormat("[UserSessionCtrl]The kept statistics under {0} are unreadable; left as they are", key);
    return std::nullopt;
}

// Sums in 64 bits and caps at the int32_t maximum, so 2147483647 plus 1 stays 2147483647 instead
// of wrapping negative. There is no lower cap, as callers add only positive amounts.
int32_t AddCounts(int64_t a, int64_t b) {
    const int64_t sum = a + b;
    return sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(sum);
}

// Kept status values join the pending ones; a pending value is newer and stays.
void MergeStatus(runtime::OrderedMap<std::string, std::string>& pending, const Json& stored) {
    for (const auto& [name, value] : stored.items()) {
        if (value.is_string())
            pending.try_emplace(name, value.get<std::string>());
    }
}

void MergeEvents(runtime::OrderedMap<std::string, int32_t>& pending, const Json& stored) {
    for (const auto& [name, value] : stored.items()) {
        // Skips non-integers and counts of zero or less. An accepted count is added to the pending
        // one: 2 pending and 3 stored give 5, while a name not yet pending starts from 0.
        if (!value.is_number_integer() || value.get<int64_t>() <= 0)
            continue;
        auto [it, inserted] = pending.try_emplace(name, 0);
        it->second = AddCounts(it->second, value.get<int64_t>());
    }
}

}  // namespace

void UserSessionCtrl::OnInit() {
    s_instance = this;
}

void UserSessionCtrl::OnDispose() {
    // The loop callbacks capture this controller, so they are stopped before anything else is torn
    // down.
    DisposeTimers();
    if (AppGlobal::IsLoginSucceed) {
        if (!SendStatus())
            CacheStatus();
        if (!SendEvents())
            CacheEvents();
    } else {
        CacheStatus();
        CacheEvents();
    }
    // Clears the pointer only if it still refers to this object, so a controller initialised later
    // keeps its registration.
    if (s_instance == this)
        s_instance = nullptr;
}

void UserSessionCtrl::DeclareListeners(Listeners& on) {
    on.Id<&UserSessionCtrl::OnGameStart>(CtrlMsg::Game_Start);
}

void UserSessionCtrl::StatisticState(const std::string& msg, int32_t value) {
    LogUtil::LogFormat("[UserSessionCtrl] msg:{0},value:{1}", msg, value);
    statusDict.insert_or_assign(msg, std::to_string(value));
}

void UserSessionCtrl::StatisticEvent(const std::string& msg) {
    LogUtil::LogFormat("[UserSessionCtrl] msg:{0}", msg);
    auto [it, inserted] = eventsDict.try_emplace(msg, 0);
    it->second = AddCounts(it->second, 1);
}

void UserSessionCtrl::OnGameStart(const std::any&) {
    // A repeated game start would otherwise leave the earlier loops running beside the new ones.
    DisposeTimers();
    if (Timer* timer = TimerUtil::GamePlayTimer()) {
        statusTimer = timer->AddLoopTimer(statusTime, [this](TimerInfo&) {
            if (AppGlobal::IsLoginSucceed)
                SendStatus();
        });
        eventsTimer = timer->AddLoopTimer(eventsTime, [this](TimerInfo&) {
            if (AppGlobal::IsLoginSucceed)
                SendEvents();
        });
    }
    loginModel = ModuleMgr::Instance().GetModel<LoginModel>("LoginModel");
    // Runs before the sends below so that stored statistics go out with the first report. When not
    // logged in, they wait in the maps until a loop finds the login done.
    ReadCache();
    if (AppGlobal::IsLoginSucceed) {
        SendStatus();
        SendEvents();
    }
}

void UserSessionCtrl::ReadCache() {
    if (std::optional<Json> stored = ReadStored(StatusKey)) {
        MergeStatus(statusDict, *stored);
        PrefsUtil::DeleteKey(StatusKey);
    }
    if (std::optional<Json> stored = ReadStored(EventsKey)) {
        MergeEvents(eventsDict, *stored);
        // Deleted once merged, because the counts now live in eventsDict. If the key stayed, a
        // later merge would add them again: 3 stored events would become 6.
        PrefsUtil::DeleteKey(EventsKey);
    }
}

// Having nothing to send counts as success, so OnDispose does not go on to cache. The message is a
// reused member, which is why its list is emptied before filling and again after the send.
bool UserSessionCtrl::SendStatus() {
    if (statusDict.empty())
        return true;
    std::vector<UserStatus>& statusList = c2s_user_Status.data.status;
    statusList.clear();
    for (const auto& [name, value] : statusDict)
        statusList.push_back(UserStatus{name, value});
    const bool sent = WSNetMgr::HasInstance() && WSNetMgr::Instance().Send(c2s_user_Status);
    if (sent)
        statusDict.clear();
    statusList.clear();
    return sent;
}

bool UserSessionCtrl::SendEvents() {
    if (eventsDict.empty())
        return true;
    // Disposed before the game start: the login model is looked up now.
    if (!loginModel && ModuleMgr::HasInstance())
        loginModel = ModuleMgr::Instance().GetModel<LoginModel>("LoginModel");
    // The event message needs the model's launchAppTime, so without a model nothing is sent; false
    // tells OnDispose to store the counts, and eventsDict keeps them.
    if (!loginModel)
        return false;
    std::vector<UserEvent>& eventsList = c2S_user_Event.data.events;
    eventsList.clear();
    for (const auto& [name, times] : eventsDict)
        eventsList.push_back(UserEvent{name, times});
    c2S_user_Event.data.session_time = loginModel->launchAppTime;
    const bool sent = WSNetMgr::HasInstance() && WSNetMgr::Instance().Send(c2S_user_Event);
    if (sent)
        eventsDict.clear();
    eventsList.clear();
    return sent;
}

void UserSessionCtrl::CacheStatus() {
    if (statusDict.empty())
        return;
    // What an earlier run kept and this one never read joins it.
    if (std::optional<Json> stored = ReadStored(StatusKey))
        MergeStatus(statusDict, *stored);
    Json map = Json::object();
    for (const auto& [name, value] : statusDict)
        map[name] = value;
    PrefsUtil::WriteString(StatusKey, SerializeUtil::Write(map, false));
}

void UserSessionCtrl::CacheEvents() {
    if (eventsDict.empty())
        return;
    // WriteString replaces the stored text, so older counts must be merged first: 4 stored and 1
    // pending are written back as 5.
    if (std::optional<Json> stored = ReadStored(EventsKey))
        MergeEvents(eventsDict, *stored);
    Json map = Json::object();
    for (const auto& [name, times] : eventsDict)
        map[name] = times;
    PrefsUtil::WriteString(EventsKey, SerializeUtil::Write(map, false));
}

void UserSessionCtrl::DisposeTimers() {
    if (statusTimer) {
        statusTimer->Dispose();
        // Dropping the pointer makes a second call do nothing, which matters as both OnGameStart
        // and OnDispose call this.
        statusTimer.reset();
    }
    if (eventsTimer) {
        eventsTimer->Dispose();
        eventsTimer.reset();
    }
}
