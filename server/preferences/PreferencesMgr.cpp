/*
 * Keeps the player's preferences in step with the game server and tracks the dollar and credit
 * balances. Changed keys are queued in two lists; timers, pause, relogin and shutdown flush them
 * into the one pending message, whose data survives a failed send. Sent batches are held until the
 * connection reports them read, and a disconnect puts the others back into the pending data. Init
 * has to run before keys are queued, and InitPreferences before the record is used. Balances
 * arrive through server messages, and the change reports at the end only send.
 */
#include "server/preferences/PreferencesMgr.h"

#include <algorithm>
#include <limits>

#include "channel/statistic/FBStatisticUtil.h"
#include "framework/app/AppConst.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/ModelDispatcher.h"
#include "framework/timer/Timer.h"
#include "framework/timer/TimerMgr.h"
#include "server/WSNetMgr.h"
#include "server/net/WSNetDispatcher.h"
#include "server/preferences/PreferencesConst.h"
#include "server/proto/C2S_update_credit.h"
#include "server/proto/C2S_update_spec_coin.h"
#include "server/proto/C2S_update_usd.h"
#include "server/proto/S2C_update_credit.h"
#include "server/proto/S2C_update_usd.h"
#include "services/serialize/SerializeUtil.h"

namespace {

using ProtoEvent = WSNetDispatcher::OnEvent;

}  // namespace

void PreferencesMgr::Init() {
    BaseMgr<PreferencesMgr>::Init();
    AddListeners();
    // Flush and Queue test this message and the pool below to tell whether the manager is
    // initialised.
    preferencesMsg = std::make_shared<C2S_preferences>();
    // The callback empties the value, so a recycled entry does not hold on to old data; Queue
    // overwrites the key itself.
    keyValuePool = std::make_shared<ObjectPool<KeyValue>>(nullptr, [](KeyValue& entry) { entry.value.reset(); });
    autoDelaySaveList.clear();
    generalSaveList.clear();
}

void PreferencesMgr::StartUp() {
    BaseMgr<PreferencesMgr>::StartUp();
    Timer* timer = TimerMgr::HasInstance() ? TimerMgr::Instance()->GlobalTimer() : nullptr;
    if (timer == nullptr) {
        LogUtil::LogError("[PreferencesMgr]StartUp: no global timer; preferences go out only on pause and quit");
        return;
    }
    float saveInterval = PreferencesConst::SaveTimeInterval();
    // Written as a negated comparison so that NaN is caught along with zero and negative
    // intervals.
    if (!(saveInterval > 0)) {
        LogUtil::LogWarningFormat("[PreferencesMgr]StartUp: no frame rate yet; the fast save runs every {0} s",
                                  AppConst::FrameRate30Timestep);
        saveInterval = AppConst::FrameRate30Timestep;
    }
    // Both callbacks capture this, so the timers must be disposed of before the manager goes away;
    // Dispose does that.
    autoDelaySaveTimer =
        timer->AddLoopTimer(PreferencesConst::AutoDelaySaveTimeInterval, [this](TimerInfo&) { SaveAutoDelayList(); });
    saveTimer = timer->AddLoopTimer(saveInterval, [this](TimerInfo&) { SaveGeneralList(); });
}

void PreferencesMgr::DisposeBefore() {
    BaseMgr<PreferencesMgr>::DisposeBefore();
    // The last chance to send. Keys whose send fails stay in the pending message, and StoreUnsent
    // takes over from there; ApplyUnsent is its counterpart in InitPreferences.
    SaveGeneralList();
    SaveAutoDelayList();
    if (HasUnsentKeys())
        StoreUnsent();
}

void PreferencesMgr::Dispose() {
    BaseMgr<PreferencesMgr>::Dispose();
    // Listeners and timers are cut off before the pool is disposed of, since their callbacks flush
    // the lists and return entries to it.
    RemoveListeners();
    if (autoDelaySaveTimer)
        autoDelaySaveTimer->Dispose();
    if (saveTimer)
        saveTimer->Dispose();
    autoDelaySaveTimer.reset();
    saveTimer.reset();
    if (keyValuePool)
        keyValuePool->Dispose();
}

void PreferencesMgr::AddListeners() {
    // Null once the application is quitting.
    if (WSNetDispatcher* net = WSNetDispatcher::Instance()) {
        net->AddListener("S2C_info", ProtoEvent::Bind<&PreferencesMgr::OnInfo>(this));
        net->AddListener("S2C_update_usd", ProtoEvent::Bind<&PreferencesMgr::OnUpdateUSD>(this));
        net->AddListener("S2C_update_credit", ProtoEvent::Bind<&PreferencesMgr::OnUpdateCredit>(this));
    }
    AppDispatcher::Instance().AddListener(AppMsg::App_Pause_True,
                                          AppDispatcher::OnEvent::Bind<&PreferencesMgr::ImmediatelySendSave>(this));
    AppDispatcher::Instance().AddListener(AppMsg::WebSocketServer_Disconnect,
                                          AppDispatcher::OnEvent::Bind<&PreferencesMgr::OnDisconnect>(this));
    // Changes made while the link was down go out as soon as it is back.
    CtrlDispatcher::Instance().AddListener(CtrlMsg::Login_ReloginSucceed,
                                           CtrlDispatcher::OnEvent::Bind<&PreferencesMgr::OnReloginSucceed>(this));
}

void PreferencesMgr::RemoveListeners() {
    // Asks HasInstance first, so that tearing down does not depend on a dispatcher still being
    // there. The delegates are bound anew and match the registered ones by equality.
    if (WSNetDispatcher::HasInstance()) {
        WSNetDispatcher* net = WSNetDispatcher::Instance();
        net->RemoveListener("S2C_info", ProtoEvent::Bind<&PreferencesMgr::OnInfo>(this));
        net->RemoveListener("S2C_update_usd", ProtoEvent::Bind<&PreferencesMgr::OnUpdateUSD>(this));
        net->RemoveListener("S2C_update_credit", ProtoEvent::Bind<&PreferencesMgr::OnUpdateCredit>(this));
    }
    AppDispatcher::Instance().RemoveListener(AppMsg::App_Pause_True,
                                             AppDispatcher::OnEvent::Bind<&PreferencesMgr::ImmediatelySendSave>(this));
    AppDispatcher::Instance().RemoveListener(AppMsg::WebSocketServer_Disconnect,
                                             AppDispatcher::OnEvent::Bind<&PreferencesMgr::OnDisconnect>(this));
    CtrlDispatcher::Instance().RemoveListener(CtrlMsg::Login_ReloginSucceed,
                                              CtrlDispatcher::OnEvent::Bind<&PreferencesMgr::OnReloginSucceed>(this));
}

// InitPreferences replaces the record, so a reference obtained here should not be kept across a
// login.
Preferences& PreferencesMgr::Record() {
    if (!preferences)
        throw runtime::InvalidOperationException("[PreferencesMgr]The preferences have not arrived yet");
    return *preferences;
}

// ---- queue and batches ----

void PreferencesMgr::SaveCollection(const std::string& key, Json (*write)(const Preferences&)) {
    if (!preferences) {
        LogUtil::LogErrorFormat("[PreferencesMgr]{0} was saved before the preferences arrived; ignored", key);
        return;
    }
    // Queues the function that writes the collection, not its content. The JSON is made at flush
    // time, so changes made in place until then go out as well.
    AddToAutoDelaySaveList(key, std::any(CollectionSlot{write}));
    // Listeners hear of the change right away, before anything has been sent.
    PreferencesDispatcher<std::any>::Instance().Dispatch(key);
}

void PreferencesMgr::AddToAutoDelaySaveList(const std::string& key, std::any value) {
    Queue(autoDelaySaveList, key, std::move(value));
}

// The same key may be queued more than once. Flush assigns in list order, so with coin queued as
// 500 and then 450, 450 goes out.
void PreferencesMgr::Queue(std::vector<std::shared_ptr<KeyValue>>& list, const std::string& key, std::any value) {
    if (!keyValuePool) {
        LogUtil::LogErrorFormat("[PreferencesMgr]{0} was queued before the manager was initialised; ignored", key);
        return;
    }
    std::shared_ptr<KeyValue> entry = keyValuePool->Get();
    entry->key = key;
    entry->value = std::move(value);
    list.push_back(std::move(entry));
}

bool PreferencesMgr::SaveAutoDelayList() {
    return Flush(autoDelaySaveList, false);
}

bool PreferencesMgr::SaveGeneralList() {
    return Flush(generalSaveList, false);
}

void PreferencesMgr::ImmediatelySendSave(const std::any&) {
    // Each list that is not empty makes a message of its own, with its own version number. If the
    // first send fails, its keys stay pending and travel with the second.
    SaveGeneralList();
    SaveAutoDelayList();
}

void PreferencesMgr::OnReloginSucceed(const std::any&) {
    SaveGeneralList();
    // The flag makes this flush go out even with an empty list when keys are left from failed
    // sends or were restored by OnDisconnect.
    Flush(autoDelaySaveList, true);
}

bool PreferencesMgr::HasUnsentKeys() const {
    if (!preferencesMsg)
        return false;
    const Json& data = preferencesMsg->data;
    // The version alone is not worth sending: {data_ver} gives 1 > 1, false, while {coin,
    // data_ver} gives 2 > 1, true.
    return data.size() > (data.contains(DataVerKey) ? 1u : 0u);
}

bool PreferencesMgr::Flush(std::vector<std::shared_ptr<KeyValue>>& list, bool resendUnsent) {
    if (!preferencesMsg)
        return false;
    // Without resendUnsent an empty list sends nothing, even with keys pending. This keeps the
    // per-frame timer from retrying a failed send on each tick while the link is down.
    if (list.empty() && !(resendUnsent && HasUnsentKeys()))
        return false;
    Json& data = preferencesMsg->data;
    for (std::shared_ptr<KeyValue>& entry : list) {
        Json wire;
        // New values are merged over pending ones, so a key left from a failed send goes out with
        // its latest value.
        if (ToWire(entry->value, wire))
            data[entry->key] = std::move(wire);
        else
            LogUtil::LogErrorFormat("[PreferencesMgr]{0} holds a value of a kind that cannot be sent; dropped",
                                    entry->key);
        // Entries go back to the pool whether or not they could be converted; the list then holds
        // moved-from pointers until it is cleared.
        keyValuePool->Release(std::move(entry));
    }
    list.clear();
    // Raised for each attempt. A failed send uses up its number, so the server may see gaps, but a
    // later flush carries a higher version.
    ++data_ver;
    data[DataVerKey] = data_ver;
    const bool sent = preferencesMsg->Send();
    if (sent) {
        DropReadBatches();
        // A successful send only means that the message was handed over. The batch is kept with
        // the send count as it stands now, so that DropReadBatches can tell when it has been read.
        unreadBatches.push_back({WSNetMgr::Instance().SentCount(), std::move(data)});
        // Gives the moved-from value a defined empty state for the next flush.
        data = Json::object();
    }
    return sent;
}

void PreferencesMgr::DropReadBatches() {
    const uint64_t read = WSNetMgr::HasInstance() ? WSNetMgr::Instance().ReadCount() : 0;
    // A batch marked 12 is dropped once the read count is 12, and kept at 11. Without a connection
    // manager the count is taken as 0.
    std::erase_if(unreadBatches, [read](const SentBatch& batch) { return batch.sentCount <= read; });
}

void PreferencesMgr::OnDisconnect(const std::any&) {
    // What has been read must not be sent again, so those batches go first.
    DropReadBatches();
    if (unreadBatches.empty() || !preferencesMsg)
        return;
    // Newest first: a key already pending, or in a later batch, has the newer value.
    Json& data = preferencesMsg->data;
    int64_t restored = 0;
    // Example: sent {coin: 500, level: 3}, then {coin: 450}, with level 4 pending. The later batch
    // restores coin 450; the earlier one adds nothing, as both its keys are present, and restored
    // is 1.
    for (auto batch = unreadBatches.rbegin(); batch != unreadBatches.rend(); ++batch) {
        for (auto member = batch->data.begin(); member != batch->data.end(); ++member) {
            if (member.key() == DataVerKey || data.contains(member.key()))
                continue;
            data[member.key()] = std::move(member.value());
            ++restored;
        }
    }
    unreadBatches.clear();
    // The old version numbers were skipped above; the current one stands in until Flush raises it
    // for the resend.
    data[DataVerKey] = data_ver;
    LogUtil::LogWarningFormat("[PreferencesMgr]{0} preferences sent before the link closed go out again", restored);
}

// any_cast matches the exact stored type, without conversions: an unsigned integer or a string
// literal ends in the last branch and is refused.
bool PreferencesMgr::ToWire(const std::any& value, Json& out) const {
    if (const auto* slot = std::any_cast<CollectionSlot>(&value)) {
        if (!preferences)
            return false;
        // Reads the record as it is now, which is what makes late changes to a collection part of
        // the batch.
        out = slot->write(*preferences);
    } else if (const auto* b = std::any_cast<bool>(&value)) {
        out = *b;
    } else if (const auto* i = std::any_cast<int32_t>(&value)) {
        out = *i;
    } else if (const auto* l = std::any_cast<int64_t>(&value)) {
        out = *l;
    } else if (const auto* f = std::any_cast<float>(&value)) {
        out = JsonTraits<float>::Write(*f);
    } else if (const auto* d = std::any_cast<double>(&value)) {
        out = JsonTraits<double>::Write(*d);
    } else if (const auto* s = std::any_cast<std::string>(&value)) {
        out = *s;
    } else if (const auto* o = std::any_cast<std::optional<std::string>>(&value)) {
        out = JsonTraits<std::optional<std::string>>::Write(*o);
    } else if (const auto* j = std::any_cast<Json>(&value)) {
        out = *j;
    } else {
        return false;
    }
    return true;
}

bool PreferencesMgr::SaveAll() {
    if (!preferences || !preferencesMsg) {
        LogUtil::LogError("[PreferencesMgr]SaveAll before the preferences arrived; nothing sent");
        return false;
    }
    // Replaces the pending data with the whole record. Entries still waiting in the two lists are
    // untouched and follow with their own flush.
    preferencesMsg->data = JsonTraits<Preferences>::Write(*preferences);
    return preferencesMsg->Send();
}

// ---- initial fill ----

void PreferencesMgr::InitPreferences() {
    std::optional<LoginPreferences> login = FindLoginPreferences();
    // FindLoginPreferences has already logged the reason. The record and balances stay as they
    // were, and Preferences_Inited is not dispatched.
    if (!login)
        return;
    InitPreferences(login->USD, login->credit, std::move(login->preferences));
}

void PreferencesMgr::InitPreferences(double usd, int32_t newCredit, std::shared_ptr<Preferences> record) {
    USD = usd;
    // Set directly and not through UpdateCredit, so the balance found at login does not count as
    // credit earned.
    credit = newCredit;
    if (!record) {
        LogUtil::LogWarning("[PreferencesMgr]The login reply carries no preferences; starting from the defaults");
        record = std::make_shared<Preferences>();
    }
    // Done before the record is published, so that its users find the prop arrays at full length.
    record->RepairPropArrays();
    preferences = std::move(record);
    // Comes before CopyMirrors, so that the mirrors are filled from the record after the unsent
    // changes have been handled.
    const std::optional<int64_t> unsentVersion = ApplyUnsent();
    CopyMirrors();
    // Set after CopyMirrors, so that the copy cannot replace it with the record's own number.
    if (unsentVersion)
        data_ver = *unsentVersion;
    // Dispatched last: listeners find the record, the mirrors and both balances ready.
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Preferences_Inited);
}

namespace {

template <typename T, typename R>
void CopyMirror(T& mirror, const R& value, const std::string& key) {
    // Big integers are kept as decimal text in the record and need parsing. Text such as "12x"
    // makes the mirror 0, while the record keeps its text.
    if constexpr (std::is_same_v<T, BigInteger>) {
        try {
            mirror = BigInteger(value);
        } catch (const std::exception&) {
            LogUtil::LogErrorFormat("[PreferencesMgr]The preference {0} is not a whole number (\"{1}\"); read as 0",
                                    key, value);
            mirror = BigInteger();
        }
    } else {
        mirror = preferences_detail::FromRecord<T>(value);
    }
}

}  // namespace

void PreferencesMgr::CopyMirrors() {
// Expands to one CopyMirror call per listed scalar. The mirror, the record's member and the Key_
// constant must share the name given as key; the other two arguments are not used here.
#define GLIMWICK_PREFS_COPY(T, Name, key) CopyMirror(this->key, preferences->key, Key_##key);
    GLIMWICK_PREFERENCE_SCALARS(GLIMWICK_PREFS_COPY)
#undef GLIMWICK_PREFS_COPY
}

// ---- server balances ----

void PreferencesMgr::OnInfo(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) {
    if (!msg || !msg->err.empty())
        return;
    // Works on the raw text because a typed record cannot tell a missing member from one that is
    // 0.
    Json doc;
    try {
        doc = SerializeUtil::Parse(msg->GetJson());
    } catch (const JsonReadException& e) {
        LogUtil::LogErrorFormat("[PreferencesMgr]S2C_info cannot be read: {0}", e.what());
        return;
    }
    const Json* basic = SerializeUtil::Find(doc, {"data", "basic"});
    if (basic == nullptr || !basic->is_object())
        return;
    // Only the members present change a balance: an absent one must not zero it.
    if (const Json* usd = SerializeUtil::Find(*basic, {"USD"})) {
        double value = 0;
        // Each balance has its own try block, so an unreadable dollar value does not stop the
        // credit from being updated. UpdateUSD runs only when the read has succeeded.
        try {
            JsonTraits<double>::Read(*usd, value);
            UpdateUSD(value);
        } catch (const JsonReadException& e) {
            LogUtil::LogErrorFormat("[PreferencesMgr]S2C_info basic.USD cannot be read: {0}", e.what());
        }
    }
    if (const Json* credits = SerializeUtil::Find(*basic, {"credit"})) {
        int32_t value = 0;
        try {
            JsonTraits<int32_t>::Read(*credits, value);
            UpdateCredit(value);
        } catch (const JsonReadException& e) {
            LogUtil::LogErrorFormat("[PreferencesMgr]S2C_info basic.credit cannot be read: {0}", e.what());
        }
    }
}

void PreferencesMgr::OnUpdateUSD(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) {
    // The cast yields null for a null message as well as for another record type, so both are
    // refused here.
    auto update = std::dynamic_pointer_cast<S2C_update_usd>(msg);
    if (!update) {
        LogUtil::LogError("[PreferencesMgr]S2C_update_usd arrived as another record; ignored");
        return;
    }
    if (!update->err.empty())
        return;
    // A balance the message does not carry would read as 0.
    if (!update->HasValueAt({"data", "usd"})) {
        LogUtil::LogWarning("[PreferencesMgr]S2C_update_usd carries no usd; ignored");
        return;
    }
    UpdateUSD(update->data.usd);
}

// Makes the same checks as OnUpdateUSD, in the same order: record type, server error, then
// presence of the value.
void PreferencesMgr::OnUpdateCredit(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) {
    auto update = std::dynamic_pointer_cast<S2C_update_credit>(msg);
    if (!update) {
        LogUtil::LogError("[PreferencesMgr]S2C_update_credit arrived as another record; ignored");
        return;
    }
    if (!update->err.empty())
        return;
    if (!update->HasValueAt({"data", "credit"})) {
        LogUtil::LogWarning("[PreferencesMgr]S2C_update_credit carries no credit; ignored");
        return;
    }
    UpdateCredit(update->data.credit);
}

void PreferencesMgr::UpdateUSD(double usd) {
    USD = usd;
    // Listeners are told even if the player info could not take the value, because this manager's
    // own balance has changed.
    if (!WriteInfoModelUSD(usd))
        LogUtil::LogWarning("[PreferencesMgr]UpdateUSD: no player info account to hold the dollar balance");
    ModelDispatcher::Instance().Dispatch(ModelMsg::Database_UpdateUSD);
}

void PreferencesMgr::UpdateCredit(int32_t newCredit) {
    // Only a rise adds to acc_credit. From 100 to 130 with 400 accumulated gives 430; falling to
    // 90 afterwards leaves 430. The old credit is needed here, so it is overwritten last.
    if (newCredit > credit) {
        // Computed in 64 bits: 2000000000 accumulated plus a rise of 2000000000 would overflow 32
        // bits, and is capped at 2147483647 instead.
        const int64_t raised = static_cast<int64_t>(acc_credit) + (static_cast<int64_t>(newCredit) - credit);
        SetAcc_credit(static_cast<int32_t>(std::min<int64_t>(raised, std::numeric_limits<int32_t>::max())));
    }
    credit = newCredit;
    ModelDispatcher::Instance().Dispatch(ModelMsg::Database_UpdateCredit);
}

// ---- change reports ----

Json PreferencesMgr::GetConfigPos(const BaseVO& vo, const std::string& fieldName) {
    // For index 3 and field "reward" the array holds the VO name, 3 and "reward"; GetConfigPosText
    // joins the same parts with underscores.
    Json pos = Json::array();
    pos.push_back(vo.VOName());
    pos.push_back(vo.index);
    pos.push_back(fieldName);
    return pos;
}

std::string PreferencesMgr::GetConfigPosText(const BaseVO& vo, const std::string& fieldName) {
    return vo.VOName() + "_" + std::to_string(vo.index) + "_" + fieldName;
}

bool PreferencesMgr::SaveCredit(int32_t change, const BaseVO& vo, const std::string& fieldName) {
    C2S_update_credit msg;
    msg.data.change = change;
    msg.data.conf_pos = GetConfigPos(vo, fieldName);
    msg.data.from = GetConfigPosText(vo, fieldName);
    // Leaves the local credit alone; the new balance comes in through OnUpdateCredit.
    const bool sent = msg.Send();
    // Spending is reported to the statistics even when the send failed, and the change is passed
    // on with its negative sign.
    if (change < 0)
        FBStatisticUtil::SpendCreditsEvent(FBMoneyType::Credit, msg.data.from, change);
    return sent;
}

// Names only the VO as the origin: no config position goes along, and spending is not reported to
// the statistics.
bool PreferencesMgr::UnsafeSaveCredit(int32_t change, const BaseVO& vo) {
    C2S_update_credit msg;
    msg.data.change = change;
    msg.data.from = vo.VOName();
    return msg.Send();
}

bool PreferencesMgr::SaveUSD(float change, const BaseVO& vo, const std::string& fieldName, const BaseVO& limitVo,
                             const std::string& limitFieldName, const BaseVO* totalVo,
                             const std::string& totalFieldName) {
    C2S_update_usd msg;
    msg.data.change = change;
    msg.data.conf_pos = GetConfigPos(vo, fieldName);
    msg.data.from = GetConfigPosText(vo, fieldName);
    msg.data.day_limit_conf_pos = GetConfigPos(limitVo, limitFieldName);
    // The total limit is optional. With a null totalVo its position stays unset and totalFieldName
    // is ignored.
    if (totalVo != nullptr)
        msg.data.total_limit_conf_pos = GetConfigPos(*totalVo, totalFieldName);
    return msg.Send();
}

bool PreferencesMgr::SavePPSpecCoin(int32_t change, const BaseVO& vo, const std::string& fieldName) {
    C2S_update_spec_coin msg;
    // The message carries a float, which holds whole numbers exactly up to 16777216.
    msg.data.change = static_cast<float>(change);
    msg.data.conf_pos = GetConfigPos(vo, fieldName);
    msg.data.from = GetConfigPosText(vo, fieldName);
    return msg.Send();
}
