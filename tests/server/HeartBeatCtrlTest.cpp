// Heartbeats over the scripted loopback server: one per 6 s while answered, the server clock from the login's
// `now` and each answer's `time`, and a silent server taken for a lost link 18 s after the beat.
#include <gtest/gtest.h>

#include "server/WSNetMgr.h"
#include "services/time/DateTimeMgr.h"
#include "tests/server/LoginTestSupport.h"

namespace {

// Each test starts logged in, so the seconds it steps count from the login.
class HeartBeatCtrlTest : public login_test::LoginProgram {
protected:
    void SetUp() override {
        Boot();
        FirstRequest();
        LogIn();
    }
    // Gives the server's current time itself, not a difference from the local clock.
    int64_t ServerOffsetTime() const { return DateTimeMgr::Instance().GetServerCurrTimestamp(); }
};

TEST_F(HeartBeatCtrlTest, AnAnsweredBeatEverySixSecondsKeepsTheServerClock) {
    EXPECT_NEAR(static_cast<double>(ServerOffsetTime()), 1'700'000'100.0, 1.0);
    for (int beat = 1; beat <= 3; ++beat) {
        SCOPED_TRACE(beat);
        // Each round ends 0.1 s past a multiple of 6. The checks therefore fall at 5.9 and 6.1 s,
        // then at 11.9 and 12.1 s, then at 17.9 and 18.1 s, on either side of each beat.
        program->StepSeconds(beat == 1 ? 5.9 : 5.8);
        Settle();
        EXPECT_EQ(CountOf("C2S_heartbeat"), static_cast<size_t>(beat - 1));
        program->StepSeconds(0.2);
        WaitFor("C2S_heartbeat", beat);
        // Each answer lies about 1000 s or more ahead of the clock, so the wait below cannot be
        // met by time merely passing.
        const int64_t expected = 1'800'000'000 + 1000 * beat;
        Reply({{"type", "S2C_heartbeat"}, {"data", {{"time", expected}}}});
        ASSERT_TRUE(Until([&] { return ServerOffsetTime() >= expected - 1; }));
        EXPECT_NEAR(static_cast<double>(ServerOffsetTime()), static_cast<double>(expected), 1.0);
    }
    EXPECT_FALSE(program->Logged("S2C_heartbeat")) << "heartbeats stay out of the message log";
}

TEST_F(HeartBeatCtrlTest, AnAnswerWithoutTimeIsAWarningAndChangesNothing) {
    program->StepSeconds(6.1);
    WaitFor("C2S_heartbeat");
    const int64_t before = ServerOffsetTime();
    Reply({{"type", "S2C_heartbeat"}, {"data", Json::object()}});
    ASSERT_TRUE(Until([&] { return program->Logged("[HeartBeatCtrl]S2C_heartbeat carries no time; ignored"); }));
    EXPECT_NEAR(static_cast<double>(ServerOffsetTime()), static_cast<double>(before), 1.0);
    // The beat is still unanswered: none follows it.
    program->StepSeconds(6.1);
    Settle();
    EXPECT_EQ(CountOf("C2S_heartbeat"), 1u);
}

TEST_F(HeartBeatCtrlTest, ASilentServerGetsOneBeatThenTheLinkClosesAtEighteenSeconds) {
    program->StepSeconds(6.1);
    WaitFor("C2S_heartbeat");
    // The beat went out at about 6 s, so this stops some 17.9 s after it, with the link still up;
    // the next 0.2 s cross the limit.
    program->StepSeconds(17.8);
    Settle();
    EXPECT_EQ(CountOf("C2S_heartbeat"), 1u);
    EXPECT_FALSE(Posted("A1106"));
    program->StepSeconds(0.2);
    EXPECT_TRUE(Posted("A1106"));
    EXPECT_TRUE(Posted("A1104"));
    EXPECT_LT(IndexOf("A1106"), IndexOf("A1104"));
    EXPECT_TRUE(program->Logged("[HeartBeatCtrl]HeartBeat OverTime"));
    // Covers the 1 s delay before the relogin.
    program->StepSeconds(1.1);
    WaitFor("C2S_reg_login", 2);
}

}  // namespace
