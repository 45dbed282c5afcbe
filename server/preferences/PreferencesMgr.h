#pragma once
// The player's server-kept preferences. The record arrives with the login reply (InitPreferences); from then on
// every scalar key has a typed property that mirrors it, and every collection key a getter of the record's own
// collection and a save call. A change is announced on PreferencesDispatcher<T> (T the property's type; the
// collections on PreferencesDispatcher<std::any> with no payload), queued, and sent in the next delayed batch
// (every 5 s) as a partial update with a raised data version. Pausing, a re-login and the end of the
// application send at once.
//
// A batch that cannot be sent stays pending and goes out with the next batch that has a change of its own, or at
// once after a re-login; with nothing changed nothing is sent and the version stays. A batch the link took is
// kept until the server answers a heartbeat sent after it (the link keeps their order); when the link closes
// first (a half-open link takes messages that never arrive), its keys go back to the pending ones, a key changed
// since keeping its newer value, and the re-login sends them with a raised version. When the last batch before
// the end of the application cannot be sent, the pending changes are kept on the device under UnsentKeyPrefix +
// the user id and are queued at the next login of that user unless the server has newer data by then.
//
// It also mirrors the server's dollar (`USD`) and credit balances and sends the change reports of credit,
// dollars and the PayPal special coin. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/dispatcher/PreferencesDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/mgr/BaseMgr.h"
#include "framework/pool/ObjectPool.h"
#include "framework/timer/TimerInfo.h"
#include "server/config/BaseVO.h"
#include "server/preferences/Preferences.h"
#include "server/preferences/PreferencesProperties.h"
#include "server/proto/BaseJsonProto.h"
#include "server/proto/C2S_preferences.h"
#include "services/bignum/BigInteger.h"
#include "services/text/KeyValue.h"

namespace preferences_detail {

// The record's form of a property's value, and back.
template <typename R, typename T>
R ToRecord(const T& value) {
    if constexpr (std::is_same_v<T, BigInteger>) {
        return value.ToString();
    } else {
        return R(value);
    }
}

template <typename T, typename R>
T FromRecord(const R& value) {
    if constexpr (std::is_same_v<R, std::optional<std::string>>) {
        return value.value_or(std::string());
    } else {
        return T(value);
    }
}

}  // namespace preferences_detail

class PreferencesMgr : public BaseMgr<PreferencesMgr> {
public:
    static inline const std::string DataVerKey = "data_ver";
    static inline const std::string UnsentKeyPrefix = "PreferencesMgr_unsent_";

    // What a login reply brings for the preferences.
    struct LoginPreferences {
        double USD = 0;
        int32_t credit = 0;
        std::shared_ptr<Preferences> preferences;
    };

    // The balances as the server last gave them.
    double USD = 0;
    int32_t credit = 0;
    std::shared_ptr<Preferences> preferences;
    std::shared_ptr<C2S_preferences> preferencesMsg;
    std::shared_ptr<ObjectPool<KeyValue>> keyValuePool;
    std::vector<std::shared_ptr<KeyValue>> autoDelaySaveList;
    std::vector<std::shared_ptr<KeyValue>> generalSaveList;
    std::shared_ptr<TimerInfo> autoDelaySaveTimer;
    std::shared_ptr<TimerInfo> saveTimer;

    void Init() override;
    void StartUp() override;
    void DisposeBefore() override;
    void Dispose() override;

    // The initial fill from the login reply held by the login model, then CtrlMsg.Preferences_Inited. Called by
    // the main scene when the login has succeeded.
    void InitPreferences();
    // The initial fill itself: the balances, then the record (a default one, with a warning, when the reply had
    // none), its prop arrays repaired, the unsent changes of this user applied when still newer, every mirror
    // copied without events, then CtrlMsg.Preferences_Inited (5) inside the call.
    void InitPreferences(double usd, int32_t credit, std::shared_ptr<Preferences> record);
    // The balances and record of the login reply, or nothing (logged) while there is none.
    static std::optional<LoginPreferences> FindLoginPreferences();

#define GLIMWICK_PREFS_PROPERTY(T, Name, key)                                 \
    static_assert(preferences_detail::IsKeyOfName(#Name, #key),               \
                  "key must be " #Name " with its first letter lowered");     \
    const T& Name() const {                                                   \
        return key;                                                           \
    }                                                                         \
    void Set##Name(T value) {                                                 \
        SetScalar(Key_##key, this->key, &Preferences::key, std::move(value)); \
    }
    GLIMWICK_PREFERENCE_SCALARS(GLIMWICK_PREFS_PROPERTY)
#undef GLIMWICK_PREFS_PROPERTY

#define GLIMWICK_PREFS_COLLECTION(T, Getter, key) \
    T& Getter() {                                 \
        return Record().key;                      \
    }                                             \
    void Save##Getter() {                         \
        SaveCollection(Key_##key, &Write_##key);  \
    }
    GLIMWICK_PREFERENCE_COLLECTIONS(GLIMWICK_PREFS_COLLECTION)
#undef GLIMWICK_PREFS_COLLECTION

    // Queues a change for the delayed batch, or for the fast one.
    void AddToAutoDelaySaveList(const std::string& key, std::any value);
    template <typename T>
    void AddToSaveList(const std::string& key, T value) {
        Queue(generalSaveList, key, std::any(std::move(value)));
    }

    // The delayed batch and the fast batch: each sends its queued changes, and whatever earlier batches could not
    // send, with a raised version; either runs only when it has changes of its own. True when a message went
    // out.
    bool SaveAutoDelayList();
    bool SaveGeneralList();
    // The fast batch, then the delayed one; `arg` is ignored.
    void ImmediatelySendSave(const std::any& arg = std::any());
    // Sends every key of the record with its current value (no version raise) and returns the send result.
    bool SaveAll();

    // The change reports; each returns whether its message went out.
    bool SaveCredit(int32_t change, const BaseVO& vo, const std::string& fieldName);
    bool UnsafeSaveCredit(int32_t change, const BaseVO& vo);
    bool SaveUSD(float change, const BaseVO& vo, const std::string& fieldName, const BaseVO& limitVo,
                 const std::string& limitFieldName, const BaseVO* totalVo = nullptr,
                 const std::string& totalFieldName = std::string());
    bool SavePPSpecCoin(int32_t change, const BaseVO& vo, const std::string& fieldName);
    // [table name, row position, field name].
    static Json GetConfigPos(const BaseVO& vo, const std::string& fieldName);
    // The position's text form: its three parts joined with "_".
    static std::string GetConfigPosText(const BaseVO& vo, const std::string& fieldName);

    void UpdateUSD(double usd);
    void UpdateCredit(int32_t newCredit);

    // Whether the pending map holds keys that no send has taken yet.
    bool HasUnsentKeys() const;

private:
    // A collection queued by key: what goes out is its content at the flush.
    struct CollectionSlot {
        Json (*write)(const Preferences&);
    };
    // A batch the link took, with its place among the messages sent (WSNetMgr::SentCount).
    struct SentBatch {
        uint64_t sentCount = 0;
        Json data;
    };

    template <typename T, typename R>
    void SetScalar(const std::string& key, T& mirror, R Preferences::*field, T value);
    void SaveCollection(const std::string& key, Json (*write)(const Preferences&));
    void Queue(std::vector<std::shared_ptr<KeyValue>>& list, const std::string& key, std::any value);
    // Sends the list's changes with the pending keys; with `resendUnsent` the pending keys also without changes.
    bool Flush(std::vector<std::shared_ptr<KeyValue>>& list, bool resendUnsent);
    // The batches the server is known to have read are let go.
    void DropReadBatches();
    // The link closed: the keys of the batches the server was not seen to read are pending again.
    void OnDisconnect(const std::any& param);
    // After a re-login: both batches, and the pending keys whether or not anything changed.
    void OnReloginSucceed(const std::any& param);
    bool ToWire(const std::any& value, Json& out) const;
    Preferences& Record();

    void CopyMirrors();
    // The device-local copy of changes the last batch before the end could not send.
    static std::string UnsentKey();
    void StoreUnsent();
    // The kept changes applied to the record and queued for the delayed batch when newer than the record: their
    // version.
    std::optional<int64_t> ApplyUnsent();

    void OnInfo(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);
    void OnUpdateUSD(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);
    void OnUpdateCredit(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);
    // Writes the dollar balance into the info model's account; false while there is none to write.
    static bool WriteInfoModelUSD(double usd);

    void AddListeners();
    void RemoveListeners();

#define GLIMWICK_PREFS_KEY(T, Name, key) static inline const std::string Key_##key{#key};
    GLIMWICK_PREFERENCE_SCALARS(GLIMWICK_PREFS_KEY)
#undef GLIMWICK_PREFS_KEY
#define GLIMWICK_PREFS_COLLECTION_KEY(T, Getter, key)    \
    static inline const std::string Key_##key{#key};     \
    static Json Write_##key(const Preferences& record) { \
        return JsonTraits<T>::Write(record.key);         \
    }
    GLIMWICK_PREFERENCE_COLLECTIONS(GLIMWICK_PREFS_COLLECTION_KEY)
#undef GLIMWICK_PREFS_COLLECTION_KEY

#define GLIMWICK_PREFS_MIRROR(T, Name, key) T key{};
    GLIMWICK_PREFERENCE_SCALARS(GLIMWICK_PREFS_MIRROR)
#undef GLIMWICK_PREFS_MIRROR

    // Deliveries of changes of type T in progress: a change made by a listener puts back, once delivered, the
    // old and new values the outer change's remaining listeners read.
    template <typename T>
    static inline int s_dispatchDepth = 0;

    // In the order they were sent.
    std::vector<SentBatch> unreadBatches;
};

template <typename T, typename R>
void PreferencesMgr::SetScalar(const std::string& key, T& mirror, R Preferences::*field, T value) {
    if (mirror == value)
        return;
    if (!preferences) {
        LogUtil::LogErrorFormat("[PreferencesMgr]{0} was set before the preferences arrived; ignored", key);
        return;
    }
    PreferencesDispatcher<T>& dispatcher = PreferencesDispatcher<T>::Instance();
    ChangeValue<T>& change = dispatcher.changeValue;
    std::optional<ChangeValue<T>> outer;
    if (s_dispatchDepth < T >> 0)
        outer = change;
    change.oldValue = mirror;
    change.newValue = value;
    mirror = std::move(value);
    Record().*field = preferences_detail::ToRecord<R>(mirror);
    // Queued after the delivery, with the record's value then, so that a listener's own change of this key is
    // not followed by the older value.
    auto finish = [&] {
        --s_dispatchDepth<T>;
        if (outer)
            change = std::move(*outer);
        AddToAutoDelaySaveList(key, std::any(Record().*field));
    };
    ++s_dispatchDepth<T>;
    try {
        dispatcher.Dispatch(key, change);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}
