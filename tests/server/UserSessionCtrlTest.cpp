// Session statistics: batching by name, sending on the gameplay timer while logged in, and keeping what could
// not be sent for the next game start, merged with what that run collects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/app/AppGlobal.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "server/WSNetMgr.h"
#include "server/session/UserSessionCtrl.h"
#include "services/prefs/PrefsUtil.h"
#include "tests/server/LoginTestSupport.h"

namespace {

using ::testing::IsEmpty;

class UserSessionCtrlTest : public login_test::LoginProgram {
protected:
    void SetUp() override {
        Boot();
        FirstRequest();
        LogIn();
        program->StepSeconds(1);  // on to the game start
        ctrl = UserSessionCtrl::Instance();
        ASSERT_TRUE(ctrl);
        WSNetMgr::Instance().sendRecorder = [this](const Tavorin::BaseC2SJsonProto& msg) {
            if (const auto* e = dynamic_cast<const C2S_user_event*>(&msg)) {
                if (!acceptEvents)
                    return false;
                events.push_back(e->data);
            } else if (const auto* s = dynamic_cast<const C2S_user_status*>(&msg)) {
                if (!acceptStatus)
                    return false;
                statuses.push_back(s->data);
            }
            return true;
        };
    }
    void TearDown() override {
        if (WSNetMgr::HasInstance())
            WSNetMgr::Instance().sendRecorder = nullptr;
    }

    UserSessionCtrl* ctrl = nullptr;
    bool acceptEvents = true;
    bool acceptStatus = true;
    std::vector<C2S_user_event_data> events;
    std::vector<C2S_user_status_data> statuses;
};

TEST_F(UserSessionCtrlTest, OneBatchPerTickWithCountsAndTheLastStatus) {
    program->StepSeconds(3.1);
    EXPECT_THAT(events, IsEmpty()) << "nothing pending, nothing sent";
    // The game start reported the gift switch, off, as a status.
    ASSERT_EQ(statuses.size(), 1u);
    ASSERT_EQ(statuses[0].status.size(), 1u);
    EXPECT_EQ(statuses[0].status[0].name, "PayPal_turn_on");
    EXPECT_EQ(statuses[0].status[0].value, "0");
    statuses.clear();
    program->StepSeconds(3.1);
    EXPECT_THAT(statuses, IsEmpty()) << "nothing pending, nothing sent";
    for (int i = 0; i < 3; ++i)
        ctrl->StatisticEvent("level_start");
    ctrl->StatisticState("music", 1);
    ctrl->StatisticState("music", 2);
    program->StepSeconds(3.1);
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].events.size(), 1u);
    EXPECT_EQ(events[0].events[0].e, "level_start");
    EXPECT_EQ(events[0].events[0].times, 3);
    EXPECT_GE(events[0].session_time, 1'700'000'000);
    ASSERT_EQ(statuses.size(), 1u);
    ASSERT_EQ(statuses[0].status.size(), 1u);
    EXPECT_EQ(statuses[0].status[0].value, "2");
    EXPECT_TRUE(program->Logged("[UserSessionCtrl] msg:music,value:2"));
}

TEST_F(UserSessionCtrlTest, DisposalKeepsWhatCouldNotBeSentAndTheNextStartSendsItMerged) {
    // Logged in with only the events refused: only the counts are kept.
    acceptEvents = false;
    ctrl->StatisticEvent("a");
    ctrl->StatisticState("s", 1);
    ctrl->Dispose();
    EXPECT_FALSE(PrefsUtil::HasKey(UserSessionCtrl::StatusKey));
    EXPECT_EQ(PrefsUtil::ReadString(UserSessionCtrl::EventsKey), R"({"a":1})");

    // Logged out: both kept, joined to what is already kept.
    auto second = BaseCtrl::Create<UserSessionCtrl>();
    AppGlobal::IsLoginSucceed = false;
    second->StatisticEvent("a");
    second->StatisticState("s", 5);
    second->Dispose();
    EXPECT_EQ(PrefsUtil::ReadString(UserSessionCtrl::EventsKey), R"({"a":2})");
    EXPECT_EQ(PrefsUtil::ReadString(UserSessionCtrl::StatusKey), R"({"s":"5"})");

    // The next start merges them with what it collected before its game start and sends them.
    acceptEvents = true;
    AppGlobal::IsLoginSucceed = true;
    auto third = BaseCtrl::Create<UserSessionCtrl>();
    third->StatisticEvent("a");
    third->StatisticState("s", 9);
    events.clear();
    statuses.clear();
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Game_Start);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().events[0].times, 3);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back().status[0].value, "9") << "the value of this run is the newer one";
    EXPECT_FALSE(PrefsUtil::HasKey(UserSessionCtrl::EventsKey));
    EXPECT_FALSE(PrefsUtil::HasKey(UserSessionCtrl::StatusKey));
    third->Dispose();
}

}  // namespace
