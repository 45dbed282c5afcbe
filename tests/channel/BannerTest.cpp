// The bottom banner in step with the windows, and the main menu's rate-us window or game-back interstitial.
#include "channel/ads/RWAdCtrl.h"
#include "framework/msg/UICtrlMsg.h"
#include "platform/engine/Random.h"
#include "server/preferences/PreferencesMgr.h"
#include "tests/channel/ChannelMgrFixture.h"
#include "ui/window/BaseUI.h"

namespace channel_test {
namespace {

// A window that is only its name, as the window events carry it.
class NamedUI : public BaseUI {
public:
    explicit NamedUI(std::string name) : name_(std::move(name)) {}

protected:
    // Copies the constructor's name into uiName. The overrides below are empty, so opening or
    // closing this window adds no behaviour of its own to what the tests measure.
    void Construct() override { uiName = name_; }
    void SetUIInfo(UIInfo&) override {}
    void OnInit() override {}
    void OnBind() override {}
    void OnOpenBefore(const std::any&) override {}
    void OnOpen(const std::any&) override {}
    void OnClose() override {}
    void OnHide() override {}
    void OnDisplay(const std::any&) override {}
    void AddListener() override {}
    void RemoveListener() override {}

private:
    std::string name_;
};

// Starts each test with both conditions for a visible banner met: the login has succeeded and
// ShowBanner is 1. The base destructor sets these two statics back, so the destructor here leaves
// them alone. Preferences are set up before the controller is created, because its main menu
// handling reads and writes them.
class BannerTest : public ChannelMgrTest {
protected:
    BannerTest() {
        PreferencesMgr::Instance().Init();
        PreferencesMgr::Instance().InitPreferences(0, 0, std::make_shared<Preferences>());
        ctrl = BaseCtrl::Create<RWAdCtrl>();
        AppGlobal::IsLoginSucceed = true;
        AppCommonVOStatic::ShowBanner = 1;
        // The listener captures this and is not removed by hand; the base destructor's Clear on
        // the dispatcher drops it.
        UICtrlDispatcher::Instance().AddListener(
            UICtrlMsg::C_OpenRateUsUI,
            UICtrlDispatcher::OnEvent::Lambda(this, [this](const std::any&) { ++rateUsOpens; }));
    }
    // Runs before the base destructor, so the controller is disposed while the dispatchers, the
    // installed channel and the engine still exist.
    ~BannerTest() override {
        ctrl->Dispose();
        PreferencesMgr::Instance().Dispose();
    }
    static void Window(AppMsgId event, const std::string& name) {
        // The window is converted to shared_ptr<BaseUI> before it goes into the any, because
        // any_cast matches the stored type exactly: a stored shared_ptr<NamedUI> would not be
        // found by a reader asking for the base pointer.
        AppDispatcher::Instance().Dispatch(event,
                                           std::any(std::shared_ptr<BaseUI>(BaseUI::New<NamedUI>(nullptr, name))));
    }
    static void Open(const std::string& name) { Window(AppMsg::UIEvent_UIOpen, name); }
    static void Close(const std::string& name) { Window(AppMsg::UIEvent_UIClose, name); }

    std::shared_ptr<RWAdCtrl> ctrl;
    int rateUsOpens = 0;
};

TEST_F(BannerTest, EveryBannerWindowShowsTheBannerWhenItOpensAndHidesItWhenItCloses) {
    // The comparison with BannerUINames() is by order as well as content, so adding, removing or
    // moving a window there means changing this list too.
    const std::vector<std::string> names = {
        "ChestUI",       "RateUsUI",   "ReconnectUI", "SpinUI",         "GameSettingUI", "MainUI",
        "HelpUI",        "FeedBackUI", "FullRateUI",  "DailyTaskUI",    "PropUI",        "InviteUI",
        "RedeemLoginUI", "SettingUI",  "PropPushUI",  "LoginUI",        "SignInUI",      "CommonCongratulationUI",
        "ProfileUI",     "UpdataUI",   "GameOverUI",  "GetPropWindowUI"};
    EXPECT_EQ(RWAdCtrl::BannerUINames(), names);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Calls and captured log are emptied for each window, so the counts of 1 and the log lines
        // below belong to this window alone.
        Device().ClearCalls();
        engine::Debug::ClearCaptured();
        Open(name);
        EXPECT_EQ(Device().CallCount("glimwick_showBannerAdView"), 1u);
        EXPECT_TRUE(ChannelMgr::isShowBanner);
        EXPECT_TRUE(support::CapturedContains("ShowRWBanner " + name));
        Close(name);
        EXPECT_EQ(Device().CallCount("glimwick_hideBannerAdView"), 1u);
        EXPECT_FALSE(ChannelMgr::isShowBanner);
        EXPECT_TRUE(support::CapturedContains("HideRWBanner " + name));
    }
    Device().ClearCalls();
    // The last name differs from MainUI only in case, which pins the match as case-sensitive.
    // Afterwards the device must have received no call whatever, not merely no banner call.
    for (const char* other : {"TipsUI", "LoadingUI", "mainui"}) {
        Open(other);
        Close(other);
    }
    EXPECT_TRUE(Device().Calls().empty());
}

// Banner windows are not counted or stacked: two opens give two show calls, and the first close
// hides the banner although MainUI is still open underneath.
TEST_F(BannerTest, ClosingTheSettingsOverTheMainMenuHidesTheBanner) {
    Open("MainUI");
    Open("SettingUI");
    Close("SettingUI");
    EXPECT_FALSE(ChannelMgr::isShowBanner);
    EXPECT_EQ(Device().CallCount("glimwick_showBannerAdView"), 2u);
    EXPECT_EQ(Device().CallCount("glimwick_hideBannerAdView"), 1u);
}

TEST_F(BannerTest, BeforeTheLoginOrWithTheBannerSwitchedOffOnlyTheWishIsKept) {
    struct Case {
        bool loggedIn;
        int32_t showBanner;
    };
    // The device is asked to show the banner only with a successful login and ShowBanner equal to
    // 1. The value 2 is listed to prove that a nonzero setting is not enough.
    for (const Case c : {Case{false, 1}, Case{true, 0}, Case{true, 2}}) {
        SCOPED_TRACE(c.showBanner);
        AppGlobal::IsLoginSucceed = c.loggedIn;
        AppCommonVOStatic::ShowBanner = c.showBanner;
        // Puts isShowBanner back to false, so that finding it true afterwards proves this round's
        // ShowRWBanner set it. The calls are cleared after the hide, not before, to keep the hide
        // out of the record.
        ChannelMgr::HideRWBanner();
        Device().ClearCalls();
        ChannelMgr::ShowRWBanner();
        EXPECT_TRUE(ChannelMgr::isShowBanner);
        EXPECT_EQ(Device().CallCount("glimwick_showBannerAdView"), 0u);
    }
    // A failing banner is logged and the wish stays.
    AppGlobal::IsLoginSucceed = true;
    AppCommonVOStatic::ShowBanner = 1;
    Device().SetFailure("glimwick_showBannerAdView", "java.lang.IllegalStateException: no view");
    ChannelMgr::ShowRWBanner();
    EXPECT_TRUE(ChannelMgr::isShowBanner);
    // Only the start of the line is compared, since the rest carries the details of the failure.
    ASSERT_EQ(support::ErrorLines().size(), 1u);
    EXPECT_TRUE(support::ErrorLines()[0].starts_with("判断banner有问题 "));
}

// The expected numbers are running totals, as neither counter is cleared between steps. In order,
// rate-us opens and interstitials go 0/0, 1/0, 1/1, 2/1, 2/2, so no open of the main menu raises
// both.
TEST_F(BannerTest, MainMenuOpensOfADayRateFirstThenShowTheGameBackInterstitial) {
    // A chance of 100 percent makes the interstitial certain whenever its turn comes, and the
    // fixed seed keeps the run repeatable.
    LogIn(100);
    engine::Random::InitState(1);
    PreferencesMgr& preferences = PreferencesMgr::Instance();
    struct Step {
        const char* what;
        int rateUsOpens;
        size_t interstitials;
    };
    const auto check = [&](const Step& step) {
        SCOPED_TRACE(step.what);
        Open("MainUI");
        EXPECT_EQ(rateUsOpens, step.rateUsOpens);
        EXPECT_EQ(Device().CallCount("glimwick_showInterstitialAd"), step.interstitials);
    };
    check({"the first open", 0, 0});
    EXPECT_FALSE(ctrl->firstInterstitial);
    EXPECT_FALSE(preferences.TodayHasBackToMainUI());
    check({"the second open", 1, 0});
    EXPECT_TRUE(preferences.TodayHasBackToMainUI());
    EXPECT_EQ(ctrl->lastUIName, "MainUI");
    check({"the third open", 1, 1});
    EXPECT_EQ(Texts("glimwick_showInterstitialAd"), (std::vector<std::string>{"interstitial_game_back"}));
    // The new day clears the flag that the second open had set, so the next open asks for a rating
    // again. It does not bring back the free first open, which happens once per controller through
    // firstInterstitial.
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::RW_NewDayStart);
    EXPECT_FALSE(preferences.TodayHasBackToMainUI());
    check({"the first open of the next day", 2, 1});
    // Clearing the flag recreates the state in which the rate-us window was due before. With
    // HasRateUs set, the same open goes to the interstitial instead, raising its total from 1 to
    // 2.
    preferences.SetTodayHasBackToMainUI(false);
    preferences.SetHasRateUs(true);
    check({"an open after rating", 2, 2});
}

TEST_F(BannerTest, TheGameStartHandsTheInterstitialIntervalToTheChannel) {
    LogIn(0);
    login->loginData->conf = std::make_shared<Conf>();
    login->loginData->conf->client = std::make_shared<ConfClient>();
    // Zero is a valid interval and is passed on, while -1 is dropped: three game starts leave two
    // device calls, 30 and 0.
    for (const int32_t interval : {30, 0, -1}) {
        login->loginData->conf->client->interstitial_time_interval = interval;
        CtrlDispatcher::Instance().Dispatch(CtrlMsg::Game_Start);
    }
    EXPECT_EQ(Device().CallsTo("glimwick_setIntstitlAdInterval"),
              (std::vector<native::JavaArgs>{{int32_t{30}}, {int32_t{0}}}));
    // A login reply without conf must be survived: the start is logged and the call count stays at
    // the 2 from the loop.
    login->loginData->conf = nullptr;
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Game_Start);
    EXPECT_EQ(Device().CallCount("glimwick_setIntstitlAdInterval"), 2u);
    EXPECT_TRUE(support::CapturedContains("[RWAdCtrl]OnGameStart: the login reply has no client configuration"));
}

}  // namespace
}  // namespace channel_test
