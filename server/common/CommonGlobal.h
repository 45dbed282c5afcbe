#pragma once
// The shared read-only view of the player's state: values read or derived from the preferences manager, the
// player's info record and the login reply, the task counters of the preferences, and a few shared actions.
// Set up by the common-init controller when the preferences arrive; every other call comes after that.
//
// A value whose record or part is missing reads as 0 or empty text, with one warning per property; the values
// with a fallback of their own (conf, GiftSwitch, Invited, BeInviteReward, InvitedCode, InvitedLink, Symol)
// keep it silently. Main thread only.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "framework/mgr/Singleton.h"
#include "server/proto/S2CProtos.h"

class InfoModel;
class LoginModel;
class PreferencesMgr;
struct TaskReward;

class CommonGlobal : public Singleton<CommonGlobal> {
public:
    PreferencesMgr* preferencesMgr = nullptr;
    std::shared_ptr<InfoModel> infoModel;
    std::shared_ptr<LoginModel> loginModel;
    bool isInit = false;

    // The preferences manager and the two records' models; isInit := true.
    void Init();

    std::shared_ptr<S2C_info_data> InfoData() const;
    std::shared_ptr<S2C_reg_login_data> LoginData() const;
    std::shared_ptr<Preferences> preferences() const;
    // None without a login reply.
    std::shared_ptr<Conf> conf() const;

    double CreaditExchangeRate();
    double UseRate();
    std::string Symol() const;
    std::string Country();
    double Cash();
    std::string CashString();
    double Diamonds();
    std::string DiamondsString();
    double Coins();
    std::string CoinsString();
    bool GiftSwitch() const;
    int32_t GiftSwitchInt();
    bool Invited() const;
    int32_t Summary();
    int32_t ActivedNumber();
    int32_t SummaryTotal();
    int32_t SummaryPending();
    int32_t BeInviteReward() const;
    int32_t CheckInDay();
    std::string GetUserName();
    std::string InvitedCode() const;
    std::string InvitedLink() const;
    double InvitedObtain();
    std::string InvitedObtainString();
    double InviteTotalObtain();
    std::string InviteTotalObtainString();

    // The text as a native toast of the current channel.
    static void ShowTips(const std::string& content);
    void SendBroadcastToSever(const std::string& msg);
    // Starts the phone-number check when the login reply has no mobile.
    void BindingPone();
    void SetMusicStatus(int32_t value);
    void SetSoundStatus(int32_t value);
    // The interstitial that follows a closed panel; `type` is not used.
    void ShowInterstitialAd(int32_t type);

    void SaveTask(const std::string& key, int32_t value);
    // Adds `value` to the entry `type` of the daily and the lifetime counters, then saves both.
    void SaveTaskOffset(const std::string& type, int32_t value);
    // Raises the entry `type` of both counters to `value`; nothing for 0 or less.
    void RecordMaxValue(const std::string& type, int32_t value);
    // Keeps the first reward stored for (type, value).
    void SaveClaimDailyTask(const std::string& type, int32_t value, const TaskReward& taskReward);
    void SaveClaimAchievementTask(const std::string& type, int32_t value, const TaskReward& taskReward);

private:
    // Logs the warning of `property` the first time it meets a missing record or part.
    void Missing(const std::string& property);
    std::shared_ptr<RedeemCash> RedeemCashOf(const std::string& property);
    std::shared_ptr<InviteWakeup_summary> SummaryOf(const std::string& property);
    std::shared_ptr<Basic> BasicOf(const std::string& property);

    std::set<std::string> warned;
};
