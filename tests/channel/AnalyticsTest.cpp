// Analytics events: timed events and their limits, the Facebook events, and the coin and gift-switch events.
#include <limits>

#include "channel/statistic/FBStatisticUtil.h"
#include "channel/statistic/StatisticCtrl.h"
#include "server/preferences/PreferencesMgr.h"
#include "tests/channel/ChannelMgrFixture.h"

namespace channel_test {
namespace {

class AnalyticsTest : public ChannelMgrTest {};

// Each case starts the same key one or more times, moves the clock by hand and ends the event.
// Moving the clock makes the measured time exact.
TEST_F(AnalyticsTest, ATimedEventSendsItsMillisecondsWithinItsLimitOnce) {
    constexpr double NoLimit = 4294967295.0;
    struct Case {
        const char* name;
        std::vector<int64_t> startsAndSteps;  // a start, then the clock moved by each step, a start between them
        double limit;
        std::vector<std::string> sent;
    };
    // The time is sent only if it is above zero and within the limit: 150 passes 120000 but not
    // 100, and 0 and -10 send nothing. The last row takes 3000000000 ms, which fits under NoLimit
    // but not into an int32_t, so it is cut to 2147483647.
    const Case cases[] = {
        {"within the limit", {150}, 120000, {"t=150"}},
        {"over the limit", {150}, 100, {}},
        {"a restarted key", {100, 50}, 120000, {"t=50"}},
        {"a clock set back", {-10}, 120000, {}},
        {"no time at all", {0}, 120000, {}},
        {"past the int range", {3'000'000'000}, NoLimit, {"t=" + std::to_string(std::numeric_limits<int32_t>::max())}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device().ClearCalls();
        for (const int64_t step : c.startsAndSteps) {
            // A start on a running key replaces it: with steps 100 and 50 the event reads 50, not
            // 150.
            mgr->StartStatisticTimeEvent("t");
            engine::Clock::AdvanceMs(step);
        }
        mgr->EndStatisticTimeEvent("t", c.limit, true);
        EXPECT_EQ(Events(), c.sent);
        // The start is forgotten either way.
        mgr->EndStatisticTimeEvent("t", NoLimit, true);
        EXPECT_EQ(Events(), c.sent);
    }
    // An end without a start, and a deleted start, send nothing.
    mgr->StartStatisticTimeEvent("deleted");
    mgr->DeleteStatisticTimeEvent("deleted");
    engine::Clock::AdvanceMs(10);
    Device().ClearCalls();
    mgr->EndStatisticTimeEvent("deleted", NoLimit, true);
    mgr->EndStatisticTimeEvent("never", NoLimit, true);
    EXPECT_TRUE(Events().empty());
}

TEST_F(AnalyticsTest, FacebookEventsReachTheDeviceWithTheirParametersInOrder) {
    FBStatisticUtil::AchieveLevelEvent("7");
    FBStatisticUtil::SpendCreditsEvent(FBMoneyType::Credit, "PassCoin1_4_reward", -12.5);
    // The parameters keep the order of their insertion: b goes before a in the text the device
    // gets, where a sorted map would turn them round.
    ChannelMgr::FBParameters parameters;
    parameters["b"] = 1;
    parameters["a"] = "x";
    mgr->SendFBEvent("custom", 2.0, parameters);
    mgr->SendFBEvent("plain");
    // All forms share one device method and differ in their argument lists: a key alone, a key
    // with text, or a key with a sum and text. The sum keeps its sign, so -12.5 arrives as it was
    // given.
    EXPECT_EQ(Device().CallsTo("glimwick_onFBEvent"),
              (std::vector<native::JavaArgs>{
                  {std::string("fb_mobile_level_achieved"), std::string(R"({"fb_level":"7"})")},
                  {std::string("fb_mobile_spent_credits"), -12.5,
                   std::string(R"({"fb_content_type":"Credit","fb_content_id":"PassCoin1_4_reward"})")},
                  {std::string("custom"), 2.0, std::string(R"({"b":1,"a":"x"})")},
                  {std::string("plain")},
              }));
}

// Runs the statistics controller against fresh preferences and an account whose gift switch the
// tests can set.
class StatisticCtrlTest : public ChannelMgrTest {
protected:
    StatisticCtrlTest() {
        // The preferences come first, because the controller listens to their coins once it is
        // created.
        PreferencesMgr::Instance().Init();
        PreferencesMgr::Instance().InitPreferences(0, 0, std::make_shared<Preferences>());
        ctrl = BaseCtrl::Create<StatisticCtrl>();
        info->infoData.basic = std::make_shared<Basic>();
        // Drops whatever the setup itself sent, so the tests see only their own events.
        Device().ClearCalls();
    }
    ~StatisticCtrlTest() override {
        // The controller goes before the preferences it listens to.
        ctrl->Dispose();
        PreferencesMgr::Instance().Dispose();
    }
    std::shared_ptr<StatisticCtrl> ctrl;
};

TEST_F(StatisticCtrlTest, AFallOfTheCoinsIsASpendAndARiseIsNothing) {
    PreferencesMgr& preferences = PreferencesMgr::Instance();
    // A rise to 500 sends nothing; the fall to 300 sends 300 - 500 = -200; the rise to 400 is
    // silent again.
    preferences.SetCoin(500);
    preferences.SetCoin(300);
    preferences.SetCoin(400);
    EXPECT_EQ(
        Device().CallsTo("glimwick_onFBEvent"),
        (std::vector<native::JavaArgs>{{std::string("fb_mobile_spent_credits"), -200.0,
                                        std::string(R"({"fb_content_type":"Coin","fb_content_id":"Coin_Null"})")}}));
    ctrl->Dispose();
    // A fall of 300 that would be reported if the controller were still listening.
    preferences.SetCoin(100);
    EXPECT_EQ(Device().CallCount("glimwick_onFBEvent"), 1u) << "a disposed controller hears nothing";
    // The fixture's destructor disposes ctrl again, so it is given a live controller.
    ctrl = BaseCtrl::Create<StatisticCtrl>();
}

TEST_F(StatisticCtrlTest, TheGameStartAndASwitchChangeReportTheGiftSwitch) {
    engine->Tick(1.5f);
    // Whole seconds, cut and not rounded. The clock does not move between here and the dispatches,
    // so one text serves all cases.
    const std::string duration =
        "gifts_switch_open_duration=" + std::to_string(static_cast<int32_t>(engine::Time::RealtimeSinceStartup()));
    struct Case {
        bool on;
        CtrlMsgId msg;
        std::vector<std::string> events;
    };
    // With the switch off only its state is sent; with it on, two more events follow in this
    // order, whichever of the two messages came.
    const Case cases[] = {
        {false, CtrlMsg::Game_Start, {"PayPal_turn_on:0"}},
        {true, CtrlMsg::Game_Start, {"PayPal_turn_on:1", "gifts_switch_on", duration}},
        {true, CtrlMsg::Module_GiftSwitchChange, {"PayPal_turn_on:1", "gifts_switch_on", duration}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on);
        Device().ClearCalls();
        info->infoData.basic->gifts_switch = c.on;
        CtrlDispatcher::Instance().Dispatch(c.msg);
        EXPECT_EQ(Events(), c.events);
    }
    // Without the account the switch reads off.
    info->infoData.basic = nullptr;
    EXPECT_FALSE(ctrl->giftsSwitch());
}

TEST_F(StatisticCtrlTest, ThePayPalEventsAreSentUnderTheirNames) {
    // The instance is the controller created last, here the one the fixture made.
    ASSERT_EQ(StatisticCtrl::Instance(), ctrl.get());
    ctrl->Paypal_homepage();
    ctrl->PayPal_impression();
    ctrl->PayPal_click();
    ctrl->PayPal_reward_success();
    // The names are compared exactly, including the lower-case p that only the homepage event has.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Paypal_homepage", "PayPal_impression", "PayPal_click",
                                                  "PayPal_reward_success"}));
}

}  // namespace
}  // namespace channel_test
