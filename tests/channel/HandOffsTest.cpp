// Push scheduling, the invite code's share, the clipboard, the contact e-mail, the install referrer and the
// account data of the Android side's sign-in and number check.
#include "channel/BaseChannel.h"
#include "channel/account/ChannelMsg_CommonCtrl.h"
#include "framework/app/App.h"
#include "framework/msg/UICtrlMsg.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/DateTime.h"
#include "services/time/DateTimeMgr.h"
#include "tests/channel/ChannelMgrFixture.h"
#include "ui/common/TipsUICtrl.h"

namespace channel_test {
namespace {

class HandOffsTest : public ChannelMgrTest {
protected:
    // Today's midnight in seconds, the base from which the expected start and end times of a push
    // are counted.
    static int32_t Midnight() { return static_cast<int32_t>(DateTimeMgr::GetTimeStamp(runtime::DateTime::Today())); }
};

TEST_F(HandOffsTest, APushStartsAtItsDayAndTimeAndRepeatsForFifteenDays) {
    const int32_t midnight = Midnight();
    // One call of SendPush and the complete data object it must send. Objects are compared as a
    // whole, so a missing or an additional key fails too. The name serves the failure trace.
    struct Case {
        const char* name;
        std::string title;
        int32_t dayOffset, hour, minute, interval;
        Json expected;
    };
    // The start is midnight plus days, hours and minutes: 1 * 86400 + 9 * 3600 + 30 * 60 for
    // tomorrow at 9:30. The end is 15 * 86400 = 1296000 after today's midnight, whatever the day
    // offset. An interval of 0 or -1 gives the end 0. In the last case the minutes cancel
    // midnight, so the start is 0 and the push still goes out; its empty title becomes null.
    const Case cases[] = {
        {"daily from tomorrow 9:30", "T", 1, 9, 30, 86400,
         Json{{"type", "daily"},
              {"content", "c"},
              {"title", "T"},
              {"start", midnight + 86400 + 32400 + 1800},
              {"end", midnight + 1296000},
              {"interval", 86400}}},
        {"a negative interval", "T", 0, 12, 0, -1,
         Json{{"type", "daily"},
              {"content", "c"},
              {"title", "T"},
              {"start", midnight + 43200},
              {"end", 0},
              {"interval", -1}}},
        {"no title, at the epoch", "", 0, 0, -midnight / 60, 0,
         Json{{"type", "daily"}, {"content", "c"}, {"title", nullptr}, {"start", 0}, {"end", 0}, {"interval", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the size check and index 0 refer to this case's message
        // alone.
        sent.clear();
        mgr->SendPush("daily", "c", c.title, c.dayOffset, c.hour, c.minute, c.interval);
        ASSERT_EQ(SentOf("C2S_push").size(), 1u);
        EXPECT_EQ(SentOf("C2S_push")[0]["data"], c.expected);
    }
    // The log names the start time as readable text; this is the noon of the second case, midnight
    // + 12 * 3600.
    EXPECT_TRUE(support::CapturedContains("[ChannelMgr]SendPush 推送消息将于：" +
                                          DateTimeMgr::TimestampToString(midnight + 43200) + " 开始推送"));

    sent.clear();
    // These two pushes count from the present moment instead of midnight. The delay of
    // SendOncePush is in hours, 2 * 3600 = 7200, while that of SendTestPush is in seconds, 30.
    const int32_t now = static_cast<int32_t>(DateTimeMgr::GetTimeStamp(runtime::DateTime::Now()));
    mgr->SendOncePush("once", "c", "", 2);
    mgr->SendTestPush("test", "c", "T", 30);
    ASSERT_EQ(SentOf("C2S_push").size(), 2u);
    EXPECT_EQ(SentOf("C2S_push")[0]["data"]["start"], now + 7200);
    EXPECT_EQ(SentOf("C2S_push")[1]["data"]["start"], now + 30);
    // An interval of 0 means that the test push does not repeat.
    EXPECT_EQ(SentOf("C2S_push")[1]["data"]["interval"], 0);
}

TEST_F(HandOffsTest, AClearPushGoesOutForAnyListAndNotForNone) {
    // No list and an empty list differ: std::nullopt sends nothing, whereas an empty vector is
    // still a request and goes out.
    mgr->SendClearPush(std::nullopt);
    EXPECT_TRUE(sent.empty());
    mgr->SendClearPush(std::vector<std::string>{});
    mgr->SendClearPush(std::vector<std::string>{"daily", "once"});
    ASSERT_EQ(SentOf("C2S_clear_push").size(), 2u);
    // Comparing the dumped text makes sure that an empty list is written as [] and not as null.
    EXPECT_EQ(SentOf("C2S_clear_push")[0]["data"].dump(), R"({"types":[]})");
    EXPECT_EQ(SentOf("C2S_clear_push")[1]["data"].dump(), R"({"types":["daily","once"]})");
    EXPECT_TRUE(support::CapturedContains("[ChannelMgr]清除推送"));
}

TEST_F(HandOffsTest, AShareFillsTheConfiguredTextAndTheLinks) {
    // {0} takes the product name and {1} the invite code. The three texts differ, so the result
    // shows which one was chosen.
    AppCommonVOStatic::ShareContentWhiteList = "Earn in {0}, code {1}. ";
    AppCommonVOStatic::ShareContentBlackList = "Play {0}: {1} ";
    AppCommonVOStatic::ShareContentPayPalTrial = "Try {0} with {1} ";
    LogIn(0);
    // The configuration and its links are separate shared pointers, so each has to be created
    // before its fields are set.
    login->loginData->conf = std::make_shared<Conf>();
    login->loginData->conf->share_links = std::make_shared<ShareLinks>();
    login->loginData->conf->share_links->whatsapp = "https://wa.example/";
    login->loginData->conf->share_links->more = "https://more.example/";
    // Used by PayPalTrialShare, which takes no code of its own. It differs from C0DE so that the
    // two sources cannot be confused.
    login->loginData->invite_code = "TRIAL9";
    struct Case {
        bool isWhitelist;
        bool newUser;
        std::string text;
        std::string event;
    };
    // The whitelist flag chooses the text and the new-user flag chooses the event name. The second
    // and third cases share a text and differ in the event alone.
    const Case cases[] = {
        {true, false, "Earn in glimwick, code C0DE. ", "share"},
        {false, false, "Play glimwick: C0DE ", "share"},
        {false, true, "Play glimwick: C0DE ", "new_user_share"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Clears the previous round's calls, so that entry 0 is the share made in this round.
        Device().ClearCalls();
        login->isNewUser = c.newUser;
        mgr->Share("C0DE", c.isWhitelist);
        const Json share = Json::parse(Texts("glimwick_share").at(0));
        EXPECT_EQ(share, (Json{{"whatsapp", c.text + "https://wa.example/C0DE"},
                               {"more", c.text + "https://more.example/C0DE"}}));
        EXPECT_EQ(Events(), (std::vector<std::string>{c.event}));
    }
    Device().ClearCalls();
    mgr->PayPalTrialShare();
    // The login's own code appears in both places, the text and the end of the link.
    EXPECT_EQ(Json::parse(Texts("glimwick_share").at(0))["more"],
              "Try glimwick with TRIAL9 https://more.example/TRIAL9");
    EXPECT_EQ(Events(), (std::vector<std::string>{"paypaltrial_share"}));

    // A configured text that is no format shares nothing.
    Device().ClearCalls();
    // Only {0} and {1} have values, so {2} cannot be filled. The share is then dropped as a whole:
    // no device call, no event and one error line.
    AppCommonVOStatic::ShareContentBlackList = "Play {0}: {2}";
    mgr->Share("C0DE", false);
    EXPECT_EQ(Device().CallCount("glimwick_share"), 0u);
    EXPECT_TRUE(Events().empty());
    ASSERT_EQ(support::ErrorLines().size(), 1u);
    EXPECT_TRUE(support::ErrorLines()[0].starts_with("[ChannelMgr]Share: the share text of the configuration"));
    // The texts are static and outlive the fixture, so they are emptied for the tests that follow.
    AppCommonVOStatic::ShareContentWhiteList.clear();
    AppCommonVOStatic::ShareContentBlackList.clear();
    AppCommonVOStatic::ShareContentPayPalTrial.clear();
}

TEST_F(HandOffsTest, CopyAndContactGoToTheAndroidSideAndTheAddressStaysOutOfTheLog) {
    mgr->RWCopy("INVITE42");
    EXPECT_EQ(Device().CallsTo("glimwick_copy"),
              (std::vector<native::JavaArgs>{{std::string("INVITE42"), std::string("Copied")}}));
    mgr->RWContactUs("redeem failed", "player@example.com");
    EXPECT_EQ(Device().CallsTo("glimwick_feedbackEmail"),
              (std::vector<native::JavaArgs>{{std::string("redeem failed"), std::string("player@example.com")}}));
    EXPECT_TRUE(support::CapturedContains("[Channel]网红弹窗ContactUs: redeem failed, p***@example.com"));
    EXPECT_FALSE(support::CapturedContains("player@"));
    // The callback component is found again once its object is gone, as after a restart.
    engine::GameObject* old = ChannelMgr::api()->gameObject();
    Channel::Init(std::make_shared<DraventChannel>());
    engine::Destroy(old);
    // Runs the engine after Destroy, so that the old object is gone before the component is looked
    // up again.
    Frames();
    ASSERT_NE(Channel::GetCBApi(), nullptr);
    // The manager must return the new channel's component, not a pointer it kept to the destroyed
    // one.
    EXPECT_EQ(ChannelMgr::api(), Channel::GetCBApi());
    // Off the Android channel there is no hand-off.
    Channel::Init(std::make_shared<BaseChannel>());
    Device().ClearCalls();
    mgr->RWContactUs("x", "");
    EXPECT_TRUE(Device().Calls().empty());
}

TEST_F(HandOffsTest, TheReferrerIsSentAtOnceAndKeptWhenTheSendFails) {
    // No answer has been set, so the referrer is empty: it is asked for once, but nothing is
    // logged as sent and nothing is cleared.
    mgr->SendAdwords();
    EXPECT_EQ(Device().CallCount("glimwick_getAdWords"), 1u);
    EXPECT_EQ(Device().CallCount("glimwick_clearAdWords"), 0u);
    EXPECT_FALSE(support::CapturedContains("[ChannelMgr]SendAdwords"));
    // No link: the send fails and the referrer stays on the Android side.
    Device().SetAnswer("glimwick_getAdWords", std::string("utm_source=friend"));
    // The Android side can ask for the send as well. This is the second read of the referrer,
    // hence the count of 2 below.
    Device().SendCallback("sendAdwords");
    Frames(2);
    EXPECT_EQ(Device().CallCount("glimwick_getAdWords"), 2u);
    // Clearing waits for an accepted send. After a failure the referrer has to remain, or it would
    // be lost for a later try.
    EXPECT_EQ(Device().CallCount("glimwick_clearAdWords"), 0u);
    EXPECT_TRUE(support::CapturedContains("[ChannelMgr]SendAdwords adwords:utm_source=friend"));
}

// Starts from a personal record with old values in some fields, so a test can tell what an answer
// overwrote from what it left alone. The listeners note each finished step in posts: 19005 for the
// sign-in and 19006 for the number.
class AccountTest : public ChannelMgrTest {
protected:
    AccountTest() {
        info->infoData.personal = std::make_shared<Personal>();
        Personal& personal = *info->infoData.personal;
        personal.nick = "Old";
        personal.email = "old@example.com";
        personal.invited = 4;
        personal.redeem_cnt = 2;
        personal.redeem_email = "cash@example.com";
        ctrl = BaseCtrl::Create<ChannelMsg_CommonCtrl>();
        CtrlDispatcher::Instance().AddListener(
            CtrlMsg::BindLoginTokenFinish,
            CtrlDispatcher::OnEvent::Lambda(this, [this](const std::any&) { posts.push_back(19005); }));
        CtrlDispatcher::Instance().AddListener(
            CtrlMsg::BindMobileFinish,
            CtrlDispatcher::OnEvent::Lambda(this, [this](const std::any&) { posts.push_back(19006); }));
    }
    // Runs before the base fixture is torn down, so the controller is disposed while the objects
    // it works with still exist.
    ~AccountTest() override { ctrl->Dispose(); }
    std::shared_ptr<ChannelMsg_CommonCtrl> ctrl;
    std::vector<int> posts;
};

TEST_F(AccountTest, ASuccessfulSignInFillsThePersonalRecordAndSendsIt) {
    // The answer carries a firebase_token of its own, "tok-secret", which must end up neither in
    // the record nor in the log.
    Device().SendCallback("onLoginBindToken",
                          R"({"isSuccess":true,"type":"google","id":"g-1","nick":"New","icon":"https://i/x.png",)"
                          R"("sex":"1","mobile":"15550001","email":"new@example.com","firebase_token":"tok-secret"})");
    Frames(2);
    const Personal& personal = *info->infoData.personal;
    EXPECT_EQ(personal.nick, "New");
    EXPECT_EQ(personal.icon, "https://i/x.png");
    EXPECT_EQ(personal.sex, "1");
    EXPECT_EQ(personal.mobile, "15550001");
    EXPECT_EQ(personal.email, "new@example.com");
    // The push token is the device's own; the server's counters stay.
    EXPECT_EQ(personal.firebase_token, "simulated-push-token");
    EXPECT_EQ(personal.invited, 4);
    EXPECT_EQ(personal.redeem_cnt, 2);
    EXPECT_EQ(personal.redeem_email, "cash@example.com");
    ASSERT_EQ(SentOf("C2S_set_personal").size(), 1u);
    // The dumped text fixes the order of the keys and shows that invited, redeem_cnt and
    // redeem_email are not sent, although the record holds them.
    EXPECT_EQ(SentOf("C2S_set_personal")[0]["data"].dump(),
              R"({"nick":"New","icon":"https://i/x.png","sex":"1","mobile":"15550001","email":"new@example.com",)"
              R"("firebase_token":"simulated-push-token"})");
    // The finish message is posted once for the whole sign-in.
    EXPECT_EQ(posts, (std::vector<int>{19005}));
    EXPECT_FALSE(support::CapturedContains("tok-secret"));
    EXPECT_TRUE(support::CapturedContains("[ChannelMsg_CommonCtrl]LoginBindToken type:google isSuccess:True"));
}

TEST_F(AccountTest, AFailedOrUnreadableSignInChangesNothing) {
    // Three ways to fail: a reported failure, text that is not JSON, and JSON in which isSuccess
    // is a string instead of a boolean.
    for (const char* result : {R"({"isSuccess":false,"type":"facebook","firebase_token":"tok-secret"})", "{not json",
                               R"({"isSuccess":"yes"})"}) {
        SCOPED_TRACE(result);
        Device().SendCallback("onLoginBindToken", result);
        Frames(2);
        EXPECT_EQ(info->infoData.personal->nick, "Old");
        EXPECT_EQ(info->infoData.personal->email, "old@example.com");
        // Neither list is emptied between the rounds, so a message caused by an earlier result
        // would be noticed here too.
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(posts.empty());
    }
    EXPECT_TRUE(support::CapturedContains(
        "[ChannelMsg_CommonCtrl]LoginBindToken: the sign-in failed type:facebook isSuccess:False"));
    EXPECT_FALSE(support::CapturedContains("tok-secret"));
}

TEST_F(AccountTest, AConfirmedNumberIsStoredAndSentAndAnEmptyOneIsIgnored) {
    // The empty number comes first, so the single message and the single post checked at the end
    // belong to the second callback.
    Device().SendCallback("onAccountKitMobile", "");
    Frames(2);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(posts.empty());
    Device().SendCallback("onAccountKitMobile", "15550002");
    Frames(2);
    EXPECT_EQ(info->infoData.personal->mobile, "15550002");
    ASSERT_EQ(SentOf("C2S_set_personal").size(), 1u);
    EXPECT_EQ(SentOf("C2S_set_personal")[0]["data"]["mobile"], "15550002");
    EXPECT_EQ(posts, (std::vector<int>{19006}));
}

TEST_F(HandOffsTest, PlatformTipsBecomeTheTipsToastOnceItsControllerIsThere) {
    std::vector<std::string> toasts;
    UICtrlDispatcher& ui = UICtrlDispatcher::Instance();
    ui.AddListener(UICtrlMsg::C_OpenTipsUI, UICtrlDispatcher::OnEvent::Lambda(this, [&](const std::any& p) {
                       toasts.push_back(std::any_cast<std::string>(p));
                   }));
    // The pointer is static and shared with other tests, so its value is saved here and put back
    // after the last tip.
    UICtrlDispatcher* const before = TipsUICtrl::tipsUiCtrlDispatcher;
    TipsUICtrl::tipsUiCtrlDispatcher = nullptr;
    // Without a dispatcher the tip is dropped rather than kept for later: "not yet" is missing
    // from the expected toasts.
    App::ShowPlatformTipsUI("not yet");
    TipsUICtrl::tipsUiCtrlDispatcher = &ui;
    App::ShowPlatformTipsUI("Watch video loading, Please try again.");
    // The payload is a number, not a text. The listener still receives a string, an empty one,
    // instead of a failed cast.
    AppDispatcher::Instance().Dispatch(AppMsg::UI_ShowPlatformTipsUI, 3);
    TipsUICtrl::tipsUiCtrlDispatcher = before;
    EXPECT_EQ(toasts, (std::vector<std::string>{"Watch video loading, Please try again.", ""}));
}

}  // namespace
}  // namespace channel_test
