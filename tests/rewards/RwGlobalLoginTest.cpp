// The reward layer's new-day signal through a real login: CtrlMsg.ServerNewDays (201) goes out once the
// configuration is ready only when the server's login-day count differs from the one the preferences keep.
#include <gtest/gtest.h>

#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/msg/CtrlMsg.h"
#include "server/preferences/PreferencesMgr.h"
#include "tests/server/LoginTestSupport.h"

namespace {

class RwGlobalLoginTest : public login_test::LoginProgram {
protected:
    void Watch() {
        CtrlDispatcher::Instance().AddListener(
            CtrlMsg::ServerNewDays, CtrlDispatcher::OnEvent::Lambda(this, [this](const std::any&) { ++newDays; }));
    }
    // Logs in with the reply and runs until the configuration is ready.
    void LogInAndConfigure(const Json& reply) {
        Boot();
        Watch();
        FirstRequest();
        LogIn(reply);
        ASSERT_TRUE(Until([&] { return Posted("A102"); }));
    }
    int newDays = 0;
};

TEST_F(RwGlobalLoginTest, AChangedLoginDayCountIsAnnouncedAndKept) {
    Json reply = Accepted();
    reply["data"]["login_days"] = 3;
    reply["data"]["preferences"] = {{"lastLoginDays", 2}};
    LogInAndConfigure(reply);
    EXPECT_EQ(newDays, 1);
    EXPECT_EQ(PreferencesMgr::Instance().LastLoginDays(), 3);
}

TEST_F(RwGlobalLoginTest, AnUnchangedLoginDayCountIsNotAnnounced) {
    Json reply = Accepted();
    reply["data"]["login_days"] = 3;
    reply["data"]["preferences"] = {{"lastLoginDays", 3}};
    LogInAndConfigure(reply);
    EXPECT_EQ(newDays, 0);
    EXPECT_EQ(PreferencesMgr::Instance().LastLoginDays(), 3);
}

}  // namespace
