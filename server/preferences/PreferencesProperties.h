/*
 * Supplies two macro lists and a compile-time spelling check, and declares no variables or classes
 * of its own. A user passes a macro as X, which is expanded once per row; PreferencesMgr does this
 * repeatedly inside its class body to produce accessors, key strings, mirrors and collection
 * writers that cannot drift apart. Type names in the rows are resolved only where a list is
 * expanded, so Preferences and LevelData must be known there, not here. A type containing a
 * top-level comma would split into two macro arguments, so map types have to appear under an
 * alias.
 */
#pragma once
// The one table of the preferences: every scalar key with the type of its property and its property name, and
// every collection key with its getter. The manager's getters, setters, key names, initial fill and unsent
// store all expand from these lists.
//
// X(PropertyType, Name, key): a property Name() / SetName(v) of preference "key" (Name with its first letter
// lowered, which the manager checks at compile time).
#include <cstdint>
#include <string>
#include <string_view>

#include "services/bignum/BigInteger.h"

// The third column does several jobs at once: it names the mirror field, it must match a member of
// Preferences (the setter takes &Preferences::key), and it is turned into the string under which
// the change is queued and announced. Renaming it therefore changes the key that is sent and
// stored. The first column also picks the PreferencesDispatcher<T> that announces the change, so
// altering a type moves its listeners to another dispatcher. The record's member may differ in
// type: a BigInteger row is written to it through ToString(). Each row but the last needs its
// trailing backslash.
#define GLIMWICK_PREFERENCE_SCALARS(X)                                   \
    X(bool, UseNewDiff, useNewDiff)                                      \
    X(bool, IsStartNewGame, isStartNewGame)                              \
    X(bool, HasPropTutorial, hasPropTutorial)                            \
    X(bool, IsTipsPushed, isTipsPushed)                                  \
    X(bool, IsFailedPushed, isFailedPushed)                              \
    X(bool, HasRateUs, hasRateUs)                                        \
    X(bool, TodayHasBackToMainUI, todayHasBackToMainUI)                  \
    X(bool, HasRate, hasRate)                                            \
    X(bool, IsAgreePrivacyNotice, isAgreePrivacyNotice)                  \
    X(bool, ConfigFlag, configFlag)                                      \
    X(bool, HasBackUpOriginGpCard, hasBackUpOriginGpCard)                \
    X(bool, IsUnlockSpin, isUnlockSpin)                                  \
    X(bool, HasLevelUpChest, hasLevelUpChest)                            \
    X(bool, IsPopPrivacy, isPopPrivacy)                                  \
    X(bool, IsAgreePrivacy, isAgreePrivacy)                              \
    X(int32_t, DiffIndex, diffIndex)                                     \
    X(int32_t, LevelStartScores, levelStartScores)                       \
    X(int32_t, LoadScores, loadScores)                                   \
    X(int32_t, CurLevel, curLevel)                                       \
    X(int32_t, GoldBlockReward, goldBlockReward)                         \
    X(int32_t, RandomChestReward, randomChestReward)                     \
    X(int32_t, CurRevivalTimes, curRevivalTimes)                         \
    X(int32_t, TodayGetCoinFromRandomChest, todayGetCoinFromRandomChest) \
    X(int32_t, CurSuperRewardId, curSuperRewardId)                       \
    X(int32_t, Exp, exp)                                                 \
    X(int32_t, Level, level)                                             \
    X(int32_t, Level_progress, level_progress)                           \
    X(int32_t, Acc_credit, acc_credit)                                   \
    X(int32_t, LastLoginDays, lastLoginDays)                             \
    X(int32_t, Offline_timestamp, offline_timestamp)                     \
    X(int32_t, GpCardTodayRewardCount, gpCardTodayRewardCount)           \
    X(int32_t, GpCardRewardCount, gpCardRewardCount)                     \
    X(int32_t, PropUseCount, propUseCount)                               \
    X(int32_t, PropUseCountInDaily, propUseCountInDaily)                 \
    X(int32_t, PpcardUpVersion, ppcardUpVersion)                         \
    X(int32_t, GpCardTodayGetTimes, gpCardTodayGetTimes)                 \
    X(int32_t, GpCardCurrentLevel, gpCardCurrentLevel)                   \
    X(int32_t, GpCardTotalGetTimes, gpCardTotalGetTimes)                 \
    X(int32_t, LongTermGpCardCurrentIndex, longTermGpCardCurrentIndex)   \
    X(int64_t, Data_ver, data_ver)                                       \
    X(int64_t, LastQuitTimeStamp, lastQuitTimeStamp)                     \
    X(int64_t, SpinCooldown, spinCooldown)                               \
    X(float, GpCardCurrentReward, gpCardCurrentReward)                   \
    X(float, OriginGpCardCurrentReward, originGpCardCurrentReward)       \
    X(float, LongTermGpCardCurrentReward, longTermGpCardCurrentReward)   \
    X(double, Max_score, max_score)                                      \
    X(double, Coin, coin)                                                \
    X(double, Acc_coin, acc_coin)                                        \
    X(std::string, Date, date)                                           \
    X(std::string, GpCardTableName, gpCardTableName)                     \
    X(BigInteger, _Coin, _coin)                                          \
    X(BigInteger, _Acc_coin, _acc_coin)

// X(Type, Getter, key): the getter Getter() of the record's collection "key" and its save call SaveGetter().
#define GLIMWICK_PREFERENCE_COLLECTIONS(X)                                  \
    X(std::vector<int32_t>, PropCount, propCount)                           \
    X(std::shared_ptr<LevelData>, LastLevel, lastLevel)                     \
    X(std::vector<int32_t>, CurPropTimes, curPropTimes)                     \
    X(std::vector<int32_t>, FetchedPassRewardLevel, fetchedPassRewardLevel) \
    X(Preferences::StringIntMap, Life, life)                                \
    X(Preferences::StringIntMap, Daily, daily)                              \
    X(Preferences::TaskClaimMap, Claim_achievements, claim_achievements)    \
    X(Preferences::TaskClaimMap, Claim_dailytasks, claim_dailytasks)        \
    X(std::vector<int32_t>, CoinTaskCount, coinTaskCount)                   \
    X(Preferences::IntBoolMap, DailyLevelChestDict, dailyLevelChestDict)    \
    X(std::vector<int32_t>, PpCardAlreadyRedeemIds, ppCardAlreadyRedeemIds)

namespace preferences_detail {

// Usable in a static_assert, which std::tolower is not, and independent of the locale. 'M' becomes
// 'm'; digits, underscores and letters already in lower case come back unchanged.
constexpr char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lets IsKeyOfName pass over leading characters that have no case, such as the underscore in
// "_Coin".
constexpr bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether `key` is `name` with its first letter in lower case ("Max_score" -> "max_score", "_Coin" -> "_coin").
constexpr bool IsKeyOfName(std::string_view name, std::string_view key) {
    // Equal lengths also keep key[i] below within bounds, since the loop counts over name alone.
    if (name.size() != key.size())
        return false;
    // Set at the first letter, whatever its case, so that just one character is ever converted.
    bool lowered = false;
    for (size_t i = 0; i < name.size(); ++i) {
        char expected = name[i];
        // For "_Coin" the underscore is compared as it stands, 'C' is then expected as 'c', and
        // "oin" must match exactly. For "GpCardTableName" the 'G' is lowered while the later
        // capitals stay, so "gpcardtablename" is refused.
        if (!lowered && IsAsciiLetter(expected)) {
            expected = LowerAscii(expected);
            lowered = true;
        }
        if (expected != key[i])
            return false;
    }
    // Reached when every position matched; two names without letters pass if they are identical.
    return true;
}

}  // namespace preferences_detail
