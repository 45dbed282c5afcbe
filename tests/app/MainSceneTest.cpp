/*
 * Boots the whole program on the headless engine and follows the loading bar from boot to game
 * start. The fixture's listeners turn dispatcher messages into two records: progress values with
 * their time and frame, and one shared trace of the order in which messages arrived. The first
 * test lets the chain run until it stops for lack of a login. The second supplies the login and
 * the preferences step by hand, because each of them holds the chain until it is given, and then
 * compares trace, log, audio and device calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "channel/BaseChannel.h"
#include "channel/Channel.h"
#include "framework/app/AppGlobal.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/scene/MainScene.h"
#include "framework/scene/MainSceneSeams.h"
#include "framework/scene/SceneMgr.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Time.h"
#include "server/preferences/PreferencesMgr.h"
#include "tests/support/ProgramHarness.h"
#include "ui/mgr/UIMgr.h"

namespace {

// One announced value with the game time and frame in which the listener ran, so that a test can
// tell values sent together from values a delay apart.
struct Progress {
    int32_t value;
    double at;
    int32_t frame;
};

class MainSceneTest : public ::testing::Test {
protected:
    // The statics are reset before Boot because they outlive a single test. The listeners are
    // added after Boot, so whatever is announced inside it is not recorded.
    void SetUp() override {
        BuglySDK::Reset();
        AppGlobal::IsGameStart = false;
        program.Boot();
        AppDispatcher::Instance().AddListener(
            AppMsg::UI_SetLoadingUIProgress, AppDispatcher::OnEvent::Lambda(this, [this](const std::any& p) {
                progress.push_back(
                    {std::any_cast<int32_t>(p), engine::Time::GameTimeAsDouble(), engine::Time::FrameCount()});
                // The prefix keeps progress entries apart from the bare message numbers in the
                // same trace; a value of 60 is stored as "203:60".
                order.push_back("203:" + std::to_string(std::any_cast<int32_t>(p)));
            }));
        AppDispatcher::Instance().AddListener(AppMsg::UI_LoadingUIProgressComplete,
                                              AppDispatcher::OnEvent::Lambda(this, [this](const std::any&) {
                                                  completeAt = engine::Time::GameTimeAsDouble();
                                                  order.push_back("204");
                                              }));
    }
    // The flag is static and would otherwise still be true when a later test in this process
    // begins.
    void TearDown() override { AppGlobal::IsGameStart = false; }
    std::vector<int32_t> Values() const {
        std::vector<int32_t> values;
        for (const auto& p : progress)
            values.push_back(p.value);
        return values;
    }
    // Returns the first record with this value. A missing value throws, which ends the test with
    // the value named instead of comparing against made-up data. The reference is good until the
    // next progress message, since push_back may move the records.
    const Progress& Of(int32_t value) const {
        for (const auto& p : progress) {
            if (p.value == value)
                return p;
        }
        throw std::runtime_error("no progress " + std::to_string(value));
    }
    support::ProgramHarness program;
    std::vector<Progress> progress;
    std::vector<std::string> order;
    // Stays at -1 until the completion message is heard, a time that no real record can have.
    double completeAt = -1;
};

TEST_F(MainSceneTest, AHeadlessRunShowsTheBarTo30AndWaitsForTheLogin) {
    program.StepSeconds(3);
    ASSERT_NE(SceneMgr::Instance().GetCurrScene(), nullptr);
    EXPECT_EQ(SceneMgr::Instance().GetCurrScene()->SceneIdx(), 0);
    // 0 was announced by the entry, within the boot.
    EXPECT_EQ(Values(), (std::vector<int32_t>{20, 25, 30}));
    // 20 and 25 were announced in one frame and posted 1/30 s later, together.
    EXPECT_EQ(Of(20).frame, Of(25).frame);
    EXPECT_TRUE(program.Logged("[MainScene]Start Up App Process"));
    EXPECT_TRUE(program.Logged("[MainScene]Init Assets"));
    EXPECT_TRUE(program.Logged("[LoginCtrl]ConnectLogin"));
    EXPECT_TRUE(UIMgr::Instance()->IsExistUI("LoadingUI"));
    EXPECT_FALSE(AppGlobal::IsGameStart);
    // The splash page went away after half a second; crash reporting got the channel's facts.
    EXPECT_EQ(program.Device().CallsTo("glimwick_hideSplashPage").size(), 1u);
    const auto channel = Channel::Current;
    ASSERT_TRUE(channel);
    EXPECT_EQ(BuglySDK::channelName, "debug_" + channel->lang());
    EXPECT_EQ(BuglySDK::appVersion, channel->ver());
    EXPECT_EQ(BuglySDK::user, channel->aid());
    EXPECT_TRUE(BuglySDK::started);
    EXPECT_EQ(BuglySDK::startedAppId, "4be07c13fa");
    // The id has to reach the crash reporter, checked just above, yet must not show up in the log.
    EXPECT_FALSE(program.Logged("4be07c13fa"));
}

TEST_F(MainSceneTest, ALoginSuccessCarriesTheChainToTheGameStart) {
    program.StepSeconds(1);
    // Starts as true so that the check further down also fails if the Game_StartBefore listener
    // does not run at all.
    bool startBeforeSawGameStart = true;
    CtrlDispatcher::Instance().AddListener(
        CtrlMsg::Preferences_Inited,
        CtrlDispatcher::OnEvent::Lambda(this, [this](const std::any&) { order.push_back("5"); }));
    CtrlDispatcher::Instance().AddListener(CtrlMsg::Game_StartBefore,
                                           CtrlDispatcher::OnEvent::Lambda(this, [&](const std::any&) {
                                               startBeforeSawGameStart = AppGlobal::IsGameStart;
                                               order.push_back("8");
                                           }));
    CtrlDispatcher::Instance().AddListener(CtrlMsg::Game_Start,
                                           CtrlDispatcher::OnEvent::Lambda(this, [this](const std::any&) {
                                               // The suffix records the state of the flag at the
                                               // moment of the message, so finding "9:started"
                                               // later proves that the flag was set before
                                               // Game_Start went out.
                                               order.push_back(AppGlobal::IsGameStart ? "9:started" : "9");
                                           }));
    AppDispatcher::Instance().AddListener(
        AppMsg::UI_HideLoadingUI,
        AppDispatcher::OnEvent::Lambda(this, [this](const std::any&) { order.push_back("201"); }));
    // Drops plays from the boot, which makes front() below the first clip started after the login.
    engine::AudioLog::Clear();
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Login_Succeed);
    program.StepFrames(3);
    EXPECT_EQ(Values().back(), 60);
    // Without a login reply the preferences manager posts nothing; the reply's own path posts 5 within the call.
    EXPECT_TRUE(program.Logged("[PreferencesMgr]InitPreferences: no login reply"));
    // Called directly to take the place of the reply's path; without it the bar would stay at 60.
    PreferencesMgr::Instance().InitPreferences(0, 0, nullptr);
    program.StepSeconds(0.2);
    // The tables parse within the call, so 80 (announced at once) goes out before the delayed 70; the empty
    // preload completes within the handling of 102, so 100 and 204 both follow 1/30 s later.
    const std::vector<int32_t> values = Values();
    // Stepping back four places needs at least four recorded values.
    const std::vector<int32_t> tail(values.end() - 4, values.end());
    EXPECT_EQ(tail, (std::vector<int32_t>{60, 80, 70, 100}));
    EXPECT_EQ(Of(70).frame, Of(100).frame);
    // Delays end on frame boundaries, so the gap of about 0.033 s may be off by up to 0.02 s
    // either way.
    EXPECT_NEAR(Of(100).at - Of(80).at, 1.0 / 30, 0.02);
    EXPECT_DOUBLE_EQ(completeAt, Of(100).at);
    EXPECT_FALSE(AppGlobal::IsGameStart);
    // The 0.2 s before this covers the short delays but not the wait before the game starts, hence
    // the flag is checked on both sides of this step.
    program.StepSeconds(0.6);
    EXPECT_TRUE(AppGlobal::IsGameStart);
    EXPECT_FALSE(startBeforeSawGameStart);
    // Gives the position of the first matching entry. An absent entry gives order.size(), so a
    // comparison with a missing name on its left side fails.
    const auto at = [&](const std::string& what) {
        return std::find(order.begin(), order.end(), what) - order.begin();
    };
    EXPECT_LT(at("204"), at("8"));
    EXPECT_LT(at("8"), at("9:started"));
    EXPECT_LT(at("9:started"), at("201"));
    EXPECT_TRUE(program.Logged("[MainScene]ShowScene"));
    EXPECT_FALSE(UIMgr::Instance()->IsExistUI("LoadingUI"));
    ASSERT_FALSE(engine::AudioLog::Plays().empty());
    EXPECT_EQ(engine::AudioLog::Plays().front().clip, "bgm_MainScene");
    EXPECT_EQ(program.Device().CallsTo("glimwick_getFirebaseToken").size(), 1u);
    // The loading events as the device received them; the login's own, for its connects to a server that is not
    // there, are left out. A fresh data folder is a first start after installation: the new-user names join the
    // ordinary ones, and the loading time is about the second stepped before the login.
    std::vector<std::string> events;
    for (const native::SimulatedDevice::Call& call : program.Device().Calls()) {
        // Both methods carry the event name as argument 0; the value variant adds a number as
        // argument 1, which is checked below.
        const bool plain = call.method == "glimwick_onEvent";
        if (!plain && call.method != "glimwick_onEventValue")
            continue;
        const std::string key = std::get<std::string>(call.args.at(0));
        if (key.find("networkavailable_") != std::string::npos)
            continue;
        events.push_back(key);
        if (!plain) {
            // One second stepped before the login is 1000 ms, with 50 ms allowed either way. The
            // steps after the login must not be counted in it.
            EXPECT_GE(std::get<int32_t>(call.args.at(1)), 950) << key;
            EXPECT_LE(std::get<int32_t>(call.args.at(1)), 1050) << key;
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{"init_loading_page", "loading_time", "new_user_loading_time",
                                                "init_main_page", "new_user_init_main_page"}));
}

}  // namespace
