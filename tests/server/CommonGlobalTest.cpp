// The shared player view over the preferences, the info record and the login reply.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "server/common/CommonGlobal.h"
#include "server/common/PlayerRecordSource.h"
#include "server/config/statics/AppCommonVOStatic.h"
#include "tests/server/PreferencesTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

// Feeds CommonGlobal from two records held by the fixture. A test may edit a record in place or
// swap the pointer, and the next read of the view sees the change.
class CommonGlobalTest : public preferences_test::PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        // The lambdas capture the fixture and return its current pointer on each call, so records
        // assigned after SetUp are still picked up.
        PlayerRecordSource::info = [this] { return info; };
        PlayerRecordSource::login = [this] { return login; };
        Fill();
    }
    void TearDown() override {
        // The view is a singleton that outlives the test, so it is disposed here and the next test
        // starts with isInit false.
        CommonGlobal::Instance().Dispose();
        // The sources hold lambdas that point into this fixture object; they are cleared before it
        // is destroyed.
        PlayerRecordSource::info = nullptr;
        PlayerRecordSource::login = nullptr;
        // The reward is a static that one test sets to 30; without this reset the value would leak
        // into later tests.
        AppCommonVOStatic::InviteReward = 0;
        PreferencesFixture::TearDown();
    }
    // Initialises the view on first use, so a test may call this repeatedly. The test of the state
    // before Init goes to Instance() directly instead.
    CommonGlobal& Global() {
        CommonGlobal& global = CommonGlobal::Instance();
        if (!global.isInit)
            global.Init();
        return global;
    }
    // A login reply with a configuration and an info record with every part the view reads.
    void FullRecords() {
        // Currency, nick, check-in day and gift switch are left unset on purpose: the tests first
        // check the fallbacks, then fill these in one at a time.
        login = std::make_shared<S2C_reg_login_data>();
        login->invite_code = "INV42";
        login->gifts_credit_exchange_rate = 250;
        login->personal = std::make_shared<Personal>();
        login->conf = std::make_shared<Conf>();
        login->conf->redeem_cash = std::make_shared<RedeemCash>();
        login->conf->redeem_cash->USD_rate = 5;
        login->conf->redeem_cash->country = "BR";
        login->conf->invite = std::make_shared<ConfigInvite>();
        login->conf->invite->credit = 3;
        login->conf->invite->USD = 0.5;
        login->conf->invite->invited_credit = 40;
        login->conf->share_links = std::make_shared<ShareLinks>();
        login->conf->share_links->more = "https://example.invalid/i/";
        info = std::make_shared<S2C_info_data>();
        info->basic = std::make_shared<Basic>();
        info->basic->USD = 2.5;
        info->basic->daily_check_in = std::make_shared<BasicDailyCheckIn>();
        info->personal = std::make_shared<Personal>();
        info->invite = std::make_shared<Invite>();
        info->invite->count = 4;
        info->invite_wakeup = std::make_shared<InviteWakeup>();
        info->invite_wakeup->summary = std::make_shared<InviteWakeup_summary>();
        *info->invite_wakeup->summary = {.count = 7, .credit = 0, .total = 9, .pending = 2, .active = 3};
    }

    // Both pointers start null, which is the state the test of absent records relies on.
    std::shared_ptr<S2C_info_data> info;
    std::shared_ptr<S2C_reg_login_data> login;
};

TEST_F(CommonGlobalTest, BeforeInitTheInviteCodeAndLinkAreEmpty) {
    FullRecords();
    CommonGlobal& global = CommonGlobal::Instance();
    // Init has not run yet, so the code and link read empty although both records are already
    // complete.
    EXPECT_FALSE(global.isInit);
    EXPECT_EQ(global.InvitedCode(), "");
    EXPECT_EQ(global.InvitedLink(), "");
    global.Init();
    EXPECT_EQ(global.InvitedCode(), "INV42");
    // The link is the share link's "more" prefix followed directly by the invite code, and it
    // turns empty when the share links are gone.
    EXPECT_EQ(global.InvitedLink(), "https://example.invalid/i/INV42");
    login->conf->share_links.reset();
    EXPECT_EQ(global.InvitedLink(), "");
}

TEST_F(CommonGlobalTest, DerivedValuesKeepTheirRules) {
    FullRecords();
    CommonGlobal& global = Global();
    // No currency: the symbol falls back and the rate is 1, but the cash still uses USD_rate.
    EXPECT_EQ(global.Symol(), "$");
    // UseRate and Cash treat an empty currency differently: the rate reads 1, while the cash is
    // still 2.5 dollars times USD_rate 5, which is 12.5.
    EXPECT_EQ(global.UseRate(), 1);
    EXPECT_DOUBLE_EQ(global.Cash(), 12.5);
    EXPECT_EQ(global.CashString(), "12.50");
    // Setting the currency in place is enough to switch the symbol to R$ and the rate from 1 to 5;
    // no second Init is needed.
    login->conf->redeem_cash->currency = "R$";
    EXPECT_EQ(global.Symol(), "R$");
    EXPECT_EQ(global.UseRate(), 5);
    EXPECT_EQ(global.Country(), "BR");
    EXPECT_EQ(global.CreaditExchangeRate(), 250);

    EXPECT_EQ(global.Summary(), 7);
    // The 4 is invite->count, not the summary's active value of 3. The record uses different
    // numbers for these members so that a mix-up shows.
    EXPECT_EQ(global.ActivedNumber(), 4);
    EXPECT_EQ(global.SummaryTotal(), 9);
    EXPECT_EQ(global.SummaryPending(), 2);
    EXPECT_EQ(global.BeInviteReward(), 40);
    // The 21 matches the summary count 7 times the invite credit 3.
    EXPECT_EQ(global.InviteTotalObtainString(), "21");

    // The nick, else the invite code.
    EXPECT_EQ(global.GetUserName(), "INV42");
    info->personal->nick = "Ana";
    EXPECT_EQ(global.GetUserName(), "Ana");
    EXPECT_TRUE(global.Invited());

    // Gift switch off: the configured reward per friend, times the summary count.
    AppCommonVOStatic::InviteReward = 30;
    EXPECT_FALSE(global.GiftSwitch());
    EXPECT_EQ(global.GiftSwitchInt(), 0);
    // With the switch off the result is the configured amount itself: 30 per friend, and 30 times
    // summary count 7 gives 210 in total.
    EXPECT_EQ(global.InvitedObtain(), 30);
    EXPECT_EQ(global.InvitedObtainString(), "30");
    EXPECT_EQ(global.InviteTotalObtain(), 210);
    // On: the dollar reward at the rate, times the invite count.
    info->basic->gifts_switch = true;
    EXPECT_TRUE(global.GiftSwitch());
    EXPECT_EQ(global.GiftSwitchInt(), 1);
    // With the switch on, 0.5 dollars at rate 5 gives 2.5 per friend. The total now uses the
    // invite count 4 rather than the summary count 7, so it is 10.
    EXPECT_DOUBLE_EQ(global.InvitedObtain(), 2.5);
    EXPECT_EQ(global.InvitedObtainString(), "R$2.50");
    EXPECT_DOUBLE_EQ(global.InviteTotalObtain(), 10);
    // With the records present none of the reads above may warn; the next-but-one test covers the
    // warnings.
    EXPECT_TRUE(support::CapturedLinesOf(engine::LogType::Warning).empty());
}

TEST_F(CommonGlobalTest, CheckInDayCountsTheComingDay) {
    FullRecords();
    info->basic->daily_check_in->day = 3;
    // With next_time unset the stored day is returned unchanged; once next_time is 3600 the same
    // day 3 reads as 4.
    EXPECT_EQ(Global().CheckInDay(), 3);
    info->basic->daily_check_in->next_time = 3600;
    EXPECT_EQ(Global().CheckInDay(), 4);
}

TEST_F(CommonGlobalTest, MissingRecordsReadAsZeroOrEmptyWithOneWarningPerProperty) {
    CommonGlobal& global = Global();
    // The second pass repeats each read so that the count below can prove a property warns once
    // and not on each access.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(global.Cash(), 0);
        EXPECT_EQ(global.CashString(), "0.00");
        // Without a login reply the rate is 0. That differs from a reply whose currency is empty,
        // where it is 1.
        EXPECT_EQ(global.UseRate(), 0);
        EXPECT_EQ(global.Country(), "");
        EXPECT_EQ(global.CreaditExchangeRate(), 0);
        EXPECT_EQ(global.Summary(), 0);
        EXPECT_EQ(global.ActivedNumber(), 0);
        EXPECT_EQ(global.SummaryTotal(), 0);
        EXPECT_EQ(global.SummaryPending(), 0);
        EXPECT_EQ(global.CheckInDay(), 0);
        EXPECT_EQ(global.GetUserName(), "");
        EXPECT_EQ(global.GiftSwitchInt(), 0);
        EXPECT_EQ(global.InviteTotalObtainString(), "0");
        EXPECT_EQ(global.InvitedObtain(), 0);
        EXPECT_EQ(global.InviteTotalObtain(), 0);
        // The guarded ones fall back silently.
        EXPECT_EQ(global.conf(), nullptr);
        EXPECT_FALSE(global.GiftSwitch());
        EXPECT_FALSE(global.Invited());
        EXPECT_EQ(global.BeInviteReward(), 0);
        EXPECT_EQ(global.InvitedCode(), "");
        EXPECT_EQ(global.InvitedLink(), "");
        EXPECT_EQ(global.Symol(), "$");
    }
    // The snapshot is taken before the partly filled records below are read, so their lines cannot
    // alter the counts.
    const auto warnings = support::CapturedLinesOf(engine::LogType::Warning);
    for (const char* property :
         {"Cash", "UseRate", "Country", "CreaditExchangeRate", "Summary", "ActivedNumber", "SummaryTotal",
          "SummaryPending", "CheckInDay", "GetUserName", "GiftSwitchInt", "InviteTotalObtainString"}) {
        const auto named = std::count_if(warnings.begin(), warnings.end(), [&](const std::string& line) {
            // This is a starts-with test, and the colon ends the name, so "Summary:" does not also
            // count the lines of SummaryTotal or SummaryPending.
            return line.rfind(std::string("[CommonGlobal]") + property + ":", 0) == 0;
        });
        EXPECT_EQ(named, 1) << property;
    }
    // Parts missing inside present records read the same way.
    info = std::make_shared<S2C_info_data>();
    info->basic = std::make_shared<Basic>();
    login = std::make_shared<S2C_reg_login_data>();
    login->conf = std::make_shared<Conf>();
    EXPECT_EQ(global.CheckInDay(), 0);
    EXPECT_EQ(global.Cash(), 0);
    EXPECT_EQ(global.Summary(), 0);
}

TEST_F(CommonGlobalTest, TaskCountersChangeBothMapsAndGoOutInOneBatch) {
    CommonGlobal& global = Global();
    // Both calls add to the stored counter: 2, then 3 more, makes 5 in the daily map and in the
    // lifetime map.
    global.SaveTaskOffset("play", 2);
    global.SaveTask("play", 3);
    EXPECT_EQ(mgr->Daily().at("play"), 5);
    EXPECT_EQ(mgr->Life().at("play"), 5);

    global.RecordMaxValue("score", 7);
    // A lower value leaves the record alone, so 7 stays after 5 is offered.
    global.RecordMaxValue("score", 5);
    EXPECT_EQ(mgr->Daily().at("score"), 7);
    EXPECT_EQ(mgr->Life().at("score"), 7);
    // Zero does not beat the value of an absent key, so no entry is created in either map.
    global.RecordMaxValue("zero", 0);
    EXPECT_FALSE(mgr->Daily().contains("zero"));
    EXPECT_FALSE(mgr->Life().contains("zero"));

    // Nothing is inspected as sent until this flush; the five changes must then leave as a single
    // batch holding the final values.
    ASSERT_TRUE(mgr->SaveAutoDelayList());
    const auto batches = PreferenceBatches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0]["daily"].dump(), R"({"play":5,"score":7})");
    EXPECT_EQ(batches[0]["life"].dump(), R"({"play":5,"score":7})");
}

TEST_F(CommonGlobalTest, AClaimedTaskKeepsItsFirstReward) {
    CommonGlobal& global = Global();
    // Claims are stored by task name, then by the count as a string key. The second claim for
    // "level" and "2" is ignored, so 10 stays and 20 is dropped.
    global.SaveClaimDailyTask("level", 2, TaskReward(2, 10));
    global.SaveClaimDailyTask("level", 2, TaskReward(2, 20));
    // Achievements have their own map: the same name and count can be claimed here once more, and
    // again the first reward, 30, wins.
    global.SaveClaimAchievementTask("level", 2, TaskReward(2, 30));
    global.SaveClaimAchievementTask("level", 2, TaskReward(2, 40));
    EXPECT_EQ(mgr->Claim_dailytasks().at("level").at("2"), TaskReward(2, 10));
    EXPECT_EQ(mgr->Claim_achievements().at("level").at("2"), TaskReward(2, 30));
    ASSERT_TRUE(mgr->SaveAutoDelayList());
    const auto batches = PreferenceBatches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0]["claim_dailytasks"].dump(), R"({"level":{"2":{"c":2,"get":10}}})");
}

TEST_F(CommonGlobalTest, BalancesComeFromThePreferences) {
    // This replaces the preferences SetUp filled in: coins come from the JSON and diamonds from
    // the last argument.
    Fill(R"({"coin": 1500})", 0, 2345);
    CommonGlobal& global = Global();
    EXPECT_EQ(global.Coins(), 1500);
    // Thousands are cut off, not rounded: 1500 reads as 1K, where rounding would give 2K.
    EXPECT_EQ(global.CoinsString(), "1K");
    EXPECT_EQ(global.Diamonds(), 2345);
    EXPECT_EQ(global.DiamondsString(), "2K");
    // Compares the pointers: the view hands out the manager's own preferences object.
    EXPECT_EQ(global.preferences(), mgr->preferences);
}

TEST_F(CommonGlobalTest, ABroadcastCarriesItsText) {
    std::vector<std::string> texts;
    // The recorder stands in for the network and sees outgoing messages; the cast lets other
    // message types pass without being recorded.
    WSNetMgr::Instance().sendRecorder = [&](const Tavorin::BaseC2SJsonProto& msg) {
        const auto* broadcast = dynamic_cast<const C2S_broadcast*>(&msg);
        if (broadcast && broadcast->data.msg)
            texts.push_back(broadcast->data.msg->def.value_or("none"));
        return true;
    };
    Global().SendBroadcastToSever("hello all");
    EXPECT_EQ(texts, (std::vector<std::string>{"hello all"}));
}

}  // namespace
