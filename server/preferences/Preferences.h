#pragma once
// The player's save data as the game server keeps it: one JSON object of 63 keys, the field names being the
// member names. The preferences manager owns the record and shares it by reference: collection keys are
// changed in place by their users, who then ask the manager to save that key.
//
// Reading keeps, per member, what the generic record reader does (present members replace, absent ones keep
// the defaults below, undeclared ones are skipped), with one difference: a member of the wrong kind is logged
// and keeps its default, so one damaged key never costs the player the rest of the record.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/save/LevelData.h"
#include "platform/runtime/OrderedMap.h"
#include "server/proto/TaskReward.h"
#include "services/serialize/JsonTraits.h"

class Preferences {
public:
    // Counters per task type.
    using StringIntMap = runtime::OrderedMap<std::string, int32_t>;
    // Claimed rewards per task type, then per task value written as text.
    using TaskClaimMap = runtime::OrderedMap<std::string, runtime::OrderedMap<std::string, TaskReward>>;
    using IntBoolMap = runtime::OrderedMap<int32_t, bool>;

    static constexpr size_t PropKinds = 4;

    // Board and level flow
    int32_t curLevel = 1;
    int32_t level = 1;
    int32_t exp = 0;
    int32_t level_progress = 0;
    double max_score = 0;
    bool useNewDiff = true;
    int32_t diffIndex = 0;
    bool isStartNewGame = true;
    int32_t levelStartScores = 0;
    int32_t loadScores = 0;
    std::shared_ptr<LevelData> lastLevel;
    bool hasPropTutorial = false;
    bool isTipsPushed = false;
    bool isFailedPushed = false;
    int32_t curRevivalTimes = 0;

    // Props, indexed by prop id
    std::vector<int32_t> propCount{1, 1, 1, 1};
    std::vector<int32_t> curPropTimes{0, 0, 0, 0};
    int32_t propUseCount = 0;
    int32_t propUseCountInDaily = 0;

    // Level rewards and chests
    int32_t goldBlockReward = 0;
    int32_t randomChestReward = 0;
    int32_t todayGetCoinFromRandomChest = 0;
    int32_t curSuperRewardId = 1;
    std::vector<int32_t> fetchedPassRewardLevel;
    IntBoolMap dailyLevelChestDict;

    // Currencies; the two texts hold an integer of any size in decimal
    double coin = 500;
    double acc_coin = 0;
    std::string _coin = "0";
    std::string _acc_coin = "0";
    int32_t acc_credit = 0;

    // Days and time
    bool configFlag = true;
    int64_t lastQuitTimeStamp = 0;
    int32_t lastLoginDays = 0;
    std::string date;
    int32_t offline_timestamp = 0;

    // Task counters
    StringIntMap daily;
    StringIntMap life;
    TaskClaimMap claim_dailytasks;
    TaskClaimMap claim_achievements;
    std::vector<int32_t> coinTaskCount;

    // Cash-card progress
    std::optional<std::string> gpCardTableName;
    float gpCardCurrentReward = 0;
    int32_t gpCardCurrentLevel = 0;
    int32_t gpCardTodayGetTimes = 0;
    int32_t gpCardTotalGetTimes = 0;
    float originGpCardCurrentReward = 0;
    bool hasBackUpOriginGpCard = false;
    int32_t gpCardTodayRewardCount = 0;
    int32_t gpCardRewardCount = 0;
    float longTermGpCardCurrentReward = 0;
    int32_t longTermGpCardCurrentIndex = 0;

    // PayPal card
    std::vector<int32_t> ppCardAlreadyRedeemIds;
    int32_t ppcardUpVersion = 0;

    // Engagement and consent
    bool hasRateUs = false;
    bool hasRate = false;
    bool todayHasBackToMainUI = false;
    int64_t spinCooldown = 0;
    bool isUnlockSpin = false;
    bool hasLevelUpChest = false;
    bool isPopPrivacy = false;
    bool isAgreePrivacy = false;
    bool isAgreePrivacyNotice = false;

    // The save version
    int64_t data_ver = 0;

    // Brings propCount and curPropTimes to one entry per prop kind: missing entries take their defaults (1 and
    // 0), extra ones are dropped, each repair logged as a warning. Props are indexed by kind everywhere, so a
    // shorter array would be read past its end.
    void RepairPropArrays();

    // Reads one member by its JSON name into the record; false, after logging an error, for an undeclared name
    // or a value of the wrong kind (the member then keeps what it had).
    bool ReadMember(const std::string& name, const Json& value);
    // The JSON form of one member by its JSON name; null for an undeclared name.
    Json WriteMember(const std::string& name) const;

    GLIMWICK_RECORD(Preferences, curLevel, level, exp, level_progress, max_score, useNewDiff, diffIndex, isStartNewGame,
                    levelStartScores, loadScores, lastLevel, hasPropTutorial, isTipsPushed, isFailedPushed,
                    curRevivalTimes, propCount, curPropTimes, propUseCount, propUseCountInDaily, goldBlockReward,
                    randomChestReward, todayGetCoinFromRandomChest, curSuperRewardId, fetchedPassRewardLevel,
                    dailyLevelChestDict, coin, acc_coin, _coin, _acc_coin, acc_credit, configFlag, lastQuitTimeStamp,
                    lastLoginDays, date, offline_timestamp, daily, life, claim_dailytasks, claim_achievements,
                    coinTaskCount, gpCardTableName, gpCardCurrentReward, gpCardCurrentLevel, gpCardTodayGetTimes,
                    gpCardTotalGetTimes, originGpCardCurrentReward, hasBackUpOriginGpCard, gpCardTodayRewardCount,
                    gpCardRewardCount, longTermGpCardCurrentReward, longTermGpCardCurrentIndex, ppCardAlreadyRedeemIds,
                    ppcardUpVersion, hasRateUs, hasRate, todayHasBackToMainUI, spinCooldown, isUnlockSpin,
                    hasLevelUpChest, isPopPrivacy, isAgreePrivacy, isAgreePrivacyNotice, data_ver)
};

// Member by member, as described above.
template <>
struct JsonTraits<Preferences> {
    static void Read(const Json& value, Preferences& target);
    static Json Write(const Preferences& value) { return serialize_detail::WriteRecord<Preferences>(value); }
};
