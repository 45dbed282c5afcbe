/*
 * Computes the player's values afresh on each call from records held elsewhere, so a caller sees
 * the current record. Reads of the info and login records go through InfoData and LoginData, and
 * conf, RedeemCashOf, SummaryOf and BasicOf narrow these down to one part, the last three
 * reporting a gap under the name of the property being read. Credit, coins, counters and claims
 * come from the preferences manager instead, which Init must have set. The saving methods change
 * its maps in place and then ask it to save them.
 */
#include "server/common/CommonGlobal.h"

#include <algorithm>

#include "channel/BaseChannel.h"
#include "channel/Channel.h"
#include "channel/ChannelMgr.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "platform/runtime/Format.h"
#include "platform/toolkit/GRoot.h"
#include "server/common/PlayerRecordSource.h"
#include "server/config/statics/AppCommonVOStatic.h"
#include "server/info/InfoModel.h"
#include "server/login/LoginModel.h"
#include "server/preferences/PreferencesMgr.h"
#include "services/audio/AudioMgr.h"
#include "services/units/UnitConvertUtil.h"

void CommonGlobal::Init() {
    preferencesMgr = &PreferencesMgr::Instance();
    ModuleMgr& modules = ModuleMgr::Instance();
    const auto info = modules.modelDict.find("InfoModel");
    // An absent entry and one of another type both end as null, which the readers treat as a
    // missing record.
    infoModel = info == modules.modelDict.end() ? nullptr : std::dynamic_pointer_cast<InfoModel>(info->second);
    const auto login = modules.modelDict.find("LoginModel");
    loginModel = login == modules.modelDict.end() ? nullptr : std::dynamic_pointer_cast<LoginModel>(login->second);
    // Forgetting the reported names lets a gap that is still there after a new Init be logged once
    // more.
    warned.clear();
    isInit = true;
}

std::shared_ptr<S2C_info_data> CommonGlobal::InfoData() const {
    // A source that is set decides alone: if it returns null, the model is not tried.
    if (PlayerRecordSource::info)
        return PlayerRecordSource::info();
    // The returned pointer addresses the infoData member but shares ownership of the whole model,
    // so nothing is copied and the model stays alive while a caller holds the record.
    return infoModel ? std::shared_ptr<S2C_info_data>(infoModel, &infoModel->infoData) : nullptr;
}

std::shared_ptr<S2C_reg_login_data> CommonGlobal::LoginData() const {
    if (PlayerRecordSource::login)
        return PlayerRecordSource::login();
    return loginModel ? loginModel->loginData : nullptr;
}

std::shared_ptr<Preferences> CommonGlobal::preferences() const {
    return preferencesMgr ? preferencesMgr->preferences : nullptr;
}

std::shared_ptr<Conf> CommonGlobal::conf() const {
    const auto login = LoginData();
    return login ? login->conf : nullptr;
}

void CommonGlobal::Missing(const std::string& property) {
    // insert reports true only for a name not yet in the set, so a value polled on every redraw
    // logs one line.
    if (warned.insert(property).second)
        LogUtil::LogWarning("[CommonGlobal]" + property + ": the player's record lacks a part it is read from");
}

// The caller passes its own name, so the warning tells which value could not be read, not merely
// that redeem_cash was absent.
std::shared_ptr<RedeemCash> CommonGlobal::RedeemCashOf(const std::string& property) {
    const auto c = conf();
    if (!c || !c->redeem_cash) {
        Missing(property);
        return nullptr;
    }
    return c->redeem_cash;
}

std::shared_ptr<InviteWakeup_summary> CommonGlobal::SummaryOf(const std::string& property) {
    const auto info = InfoData();
    if (!info || !info->invite_wakeup || !info->invite_wakeup->summary) {
        Missing(property);
        return nullptr;
    }
    return info->invite_wakeup->summary;
}

std::shared_ptr<Basic> CommonGlobal::BasicOf(const std::string& property) {
    const auto info = InfoData();
    if (!info || !info->basic) {
        Missing(property);
        return nullptr;
    }
    return info->basic;
}

double CommonGlobal::CreaditExchangeRate() {
    const auto login = LoginData();
    if (!login) {
        Missing("CreaditExchangeRate");
        return 0;
    }
    return login->gifts_credit_exchange_rate;
}

double CommonGlobal::UseRate() {
    const auto cash = RedeemCashOf("UseRate");
    if (!cash)
        return 0;
    // An empty currency means rate 1 here and "$" in Symol, so amount and sign stay matched; keep
    // the two conditions alike.
    return cash->currency.empty() ? 1 : cash->USD_rate;
}

std::string CommonGlobal::Symol() const {
    const auto c = conf();
    if (!c || !c->redeem_cash || c->redeem_cash->currency.empty())
        return "$";
    return c->redeem_cash->currency;
}

std::string CommonGlobal::Country() {
    const auto cash = RedeemCashOf("Country");
    return cash ? cash->country : std::string();
}

double CommonGlobal::Cash() {
    const auto basic = BasicOf("Cash");
    const auto cash = RedeemCashOf("Cash");
    if (!basic || !cash)
        return 0;
    // With USD 2.5 and a USD_rate of 4 this gives 10.
    return basic->USD * cash->USD_rate;
}

std::string CommonGlobal::CashString() {
    return UnitConvertUtil::ConvertFloatUnit(Cash());
}

double CommonGlobal::Diamonds() {
    return preferencesMgr ? preferencesMgr->credit : 0;
}

std::string CommonGlobal::DiamondsString() {
    return UnitConvertUtil::ConvertIntUnit(Diamonds());
}

double CommonGlobal::Coins() {
    return preferencesMgr ? preferencesMgr->Coin() : 0;
}

std::string CommonGlobal::CoinsString() {
    return UnitConvertUtil::ConvertIntUnit(Coins());
}

bool CommonGlobal::GiftSwitch() const {
    const auto info = InfoData();
    return info && info->basic && info->basic->gifts_switch;
}

int32_t CommonGlobal::GiftSwitchInt() {
    const auto basic = BasicOf("GiftSwitchInt");
    return basic && basic->gifts_switch ? 1 : 0;
}

bool CommonGlobal::Invited() const {
    const auto info = InfoData();
    // True only when the record is there and its invited field is 0; a missing record also reads
    // false, so false alone does not tell the two apart.
    return info && info->personal && info->personal->invited == 0;
}

int32_t CommonGlobal::Summary() {
    const auto summary = SummaryOf("Summary");
    return summary ? summary->count : 0;
}

int32_t CommonGlobal::ActivedNumber() {
    const auto summary = SummaryOf("ActivedNumber");
    // The difference of two fields: count 10 and active 4 read as 6.
    return summary ? summary->count - summary->active : 0;
}

int32_t CommonGlobal::SummaryTotal() {
    const auto summary = SummaryOf("SummaryTotal");
    return summary ? summary->total : 0;
}

int32_t CommonGlobal::SummaryPending() {
    const auto summary = SummaryOf("SummaryPending");
    return summary ? summary->pending : 0;
}

int32_t CommonGlobal::BeInviteReward() const {
    const auto c = conf();
    return c && c->invite ? c->invite->invited_credit : 0;
}

int32_t CommonGlobal::CheckInDay() {
    const auto basic = BasicOf("CheckInDay");
    if (!basic || !basic->daily_check_in) {
        // BasicOf has already reported a missing basic, so only a missing daily_check_in is left
        // to report.
        if (basic)
            Missing("CheckInDay");
        return 0;
    }
    const BasicDailyCheckIn& checkIn = *basic->daily_check_in;
    // A positive next_time moves the day on by one: day 3 reads as 4 then, and as 3 when next_time
    // is 0.
    return checkIn.day + (checkIn.next_time > 0 ? 1 : 0);
}

// Prefers the nick and falls back to the invite code. An empty nick is an ordinary case and logs
// nothing, while a missing personal part is reported before the same fallback.
std::string CommonGlobal::GetUserName() {
    const auto info = InfoData();
    std::string nick;
    if (info && info->personal)
        nick = info->personal->nick;
    else
        Missing("GetUserName");
    if (!nick.empty())
        return nick;
    const auto login = LoginData();
    if (!login) {
        Missing("GetUserName");
        return std::string();
    }
    return login->invite_code;
}

std::string CommonGlobal::InvitedCode() const {
    // Before Init the answer is empty even when PlayerRecordSource could supply a login.
    if (!isInit)
        return std::string();
    const auto login = LoginData();
    return login ? login->invite_code : std::string();
}

std::string CommonGlobal::InvitedLink() const {
    if (!isInit)
        return std::string();
    const auto c = conf();
    if (!c || !c->share_links)
        return std::string();
    // The code is appended as it is, so share_links->more must already end where the code belongs.
    return c->share_links->more + InvitedCode();
}

// The gift switch picks the unit: a fixed reward when it is off, otherwise the invite's USD amount
// times USD_rate, so USD 2 at rate 3.5 gives 7.
double CommonGlobal::InvitedObtain() {
    if (!GiftSwitch())
        return AppCommonVOStatic::InviteReward;
    const auto cash = RedeemCashOf("InvitedObtain");
    const auto c = conf();
    // A non-null cash shows that conf was found, which is why c is used without a check of its
    // own.
    if (!cash || !c->invite) {
        if (cash)
            Missing("InvitedObtain");
        return 0;
    }
    return cash->USD_rate * c->invite->USD;
}

std::string CommonGlobal::InvitedObtainString() {
    if (!GiftSwitch())
        return runtime::Format("{0}", InvitedObtain());
    const auto cash = RedeemCashOf("InvitedObtainString");
    // An amount of 7.5 with currency "€" reads "€7.50"; without the cash record it is "0.00" with
    // no sign.
    return (cash ? cash->currency : std::string()) + runtime::Format("{0:F2}", InvitedObtain());
}

// The number of invites also depends on the switch: the wakeup summary's count when it is off, the
// invite part's count when it is on.
double CommonGlobal::InviteTotalObtain() {
    if (!GiftSwitch())
        return InvitedObtain() * Summary();
    const auto info = InfoData();
    if (!info || !info->invite) {
        Missing("InviteTotalObtain");
        return 0;
    }
    return InvitedObtain() * info->invite->count;
}

std::string CommonGlobal::InviteTotalObtainString() {
    const auto c = conf();
    if (!c || !c->invite) {
        Missing("InviteTotalObtainString");
        return "0";
    }
    // The product is taken as a double and the cast drops any fraction; a summary of 3 and a
    // credit of 50 print as "150".
    return runtime::Format("{0}", static_cast<int32_t>(static_cast<double>(Summary()) * c->invite->credit));
}

void CommonGlobal::ShowTips(const std::string& content) {
    if (Channel::Current)
        Channel::Current->toast(content);
}

void CommonGlobal::SendBroadcastToSever(const std::string& msg) {
    C2S_broadcast broadcast;
    // The message part is a pointer and has to be created before its text is set.
    broadcast.data.msg = std::make_shared<BroadcastMsg>();
    broadcast.data.msg->def = msg;
    broadcast.Send();
}

void CommonGlobal::BindingPone() {
    const auto login = LoginData();
    std::string mobile;
    if (login && login->personal)
        mobile = login->personal->mobile;
    else
        Missing("BindingPone");
    // A missing login record leaves mobile empty too, so the check then starts after the warning.
    if (mobile.empty() && Channel::Current)
        Channel::Current->accountKitTokenCheck("");
}

// One number serves as switch and volume: 0 turns the music off at volume 0, 1 turns it on at
// volume 1.
void CommonGlobal::SetMusicStatus(int32_t value) {
    if (AudioMgr* audio = AudioMgr::Instance()) {
        audio->SetIsOpenBGM(value != 0);
        audio->SetBgmVolume(static_cast<float>(value));
    }
}

void CommonGlobal::SetSoundStatus(int32_t value) {
    if (AudioMgr* audio = AudioMgr::Instance())
        audio->SetIsOpenEffect(value != 0);
    // The effect volume belongs to the UI root, so it is set even when there is no audio manager.
    if (toolkit::GRoot* root = toolkit::GRoot::inst())
        root->soundVolume = static_cast<float>(value);
}

void CommonGlobal::ShowInterstitialAd(int32_t) {
    ChannelMgr::Instance().ShowClosePanelInterstitialAd(nullptr);
}

// Despite its name this adds to the stored count and does not replace it.
void CommonGlobal::SaveTask(const std::string& key, int32_t value) {
    SaveTaskOffset(key, value);
}

void CommonGlobal::SaveTaskOffset(const std::string& type, int32_t value) {
    if (!preferencesMgr || !preferencesMgr->preferences) {
        Missing("SaveTaskOffset");
        return;
    }
    for (Preferences::StringIntMap* counters : {&preferencesMgr->Daily(), &preferencesMgr->Life()}) {
        // try_emplace stores the value only for a new type; adding just when nothing was inserted
        // keeps the first value from counting twice. Saving 3 and then 2 leaves 5.
        if (auto [entry, added] = counters->try_emplace(type, value); !added)
            entry->second += value;
    }
    preferencesMgr->SaveDaily();
    preferencesMgr->SaveLife();
}

void CommonGlobal::RecordMaxValue(const std::string& type, int32_t value) {
    // Leaving first means that a zero neither creates an entry nor logs a warning.
    if (value <= 0)
        return;
    if (!preferencesMgr || !preferencesMgr->preferences) {
        Missing("RecordMaxValue");
        return;
    }
    for (Preferences::StringIntMap* counters : {&preferencesMgr->Daily(), &preferencesMgr->Life()}) {
        if (auto [entry, added] = counters->try_emplace(type, value); !added)
            entry->second = std::max(entry->second, value);
    }
    preferencesMgr->SaveDaily();
    preferencesMgr->SaveLife();
}

namespace {

// Stores the reward under (type, value) unless one is there already.
void Claim(Preferences::TaskClaimMap& claims, const std::string& type, int32_t value, const TaskReward& reward) {
    // The inner key is the value as text, 10 becoming "10". Indexing by type creates an empty
    // inner map on the first claim of that type.
    claims[type].try_emplace(runtime::Format("{0}", value), reward);
}

}  // namespace

void CommonGlobal::SaveClaimDailyTask(const std::string& type, int32_t value, const TaskReward& taskReward) {
    if (!preferencesMgr || !preferencesMgr->preferences) {
        Missing("SaveClaimDailyTask");
        return;
    }
    Claim(preferencesMgr->Claim_dailytasks(), type, value, taskReward);
    // Saved even when the reward was there already and the map did not change.
    preferencesMgr->SaveClaim_dailytasks();
}

void CommonGlobal::SaveClaimAchievementTask(const std::string& type, int32_t value, const TaskReward& taskReward) {
    if (!preferencesMgr || !preferencesMgr->preferences) {
        Missing("SaveClaimAchievementTask");
        return;
    }
    Claim(preferencesMgr->Claim_achievements(), type, value, taskReward);
    preferencesMgr->SaveClaim_achievements();
}
