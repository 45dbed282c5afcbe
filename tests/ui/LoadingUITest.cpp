/*
 * Boots the program for each test and drives the loading window by messages, as the rest of the
 * program does. Progress, opening, closing and the settings watch go in through the dispatchers or
 * App, and the tests read the outcome from the controller's current window, from UIMgr or from the
 * device's recorded calls. Time moves only when a test steps the harness, so glides and timeouts
 * can be checked partway and at their end. The controller's window pointer is null while the
 * window is closed and changes when it is opened again, so it is read afresh each time.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "UI/CS608_loading.h"
#include "channel/Channel.h"
#include "framework/app/App.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/module/ModuleMgr.h"
#include "platform/engine/Time.h"
#include "platform/native/JavaValue.h"
#include "tests/support/ProgramHarness.h"
#include "ui/loading/LoadingUICtrl.h"
#include "ui/mgr/UIMgr.h"

namespace {

// Every test starts with the loading window open at 30 and a listener noting the game time of each
// reconnect request.
class LoadingUITest : public ::testing::Test {
protected:
    void SetUp() override {
        program.Boot();
        program.StepSeconds(1);  // the main scene's bar stands at 30 and waits for the login
        // The controller is looked up by name in the module manager, so the tests work on the
        // instance the program itself created.
        auto it = ModuleMgr::Instance().uiCtrlDict.find("LoadingUICtrl");
        ASSERT_NE(it, ModuleMgr::Instance().uiCtrlDict.end());
        ctrl = std::dynamic_pointer_cast<LoadingUICtrl>(it->second);
        ASSERT_NE(ctrl, nullptr);
        ASSERT_NE(ctrl->ui, nullptr);
        UICtrlDispatcher::Instance().AddListener(UICtrlMsg::C_OpenReconnectUI,
                                                 UICtrlDispatcher::OnEvent::Lambda(this, [this](const std::any&) {
                                                     reconnectAt.push_back(engine::Time::GameTimeAsDouble());
                                                 }));
    }
    // The channel type is static and outlives the test, so the marker test's last value would
    // otherwise leak into the next one.
    void TearDown() override { Channel::CurrType = ChannelType::LocalDebug; }
    // The payload is boxed as int32_t. The type matters, since the controller logs and ignores a
    // progress that arrives as a string.
    static void Progress(int32_t p) { AppDispatcher::Instance().Dispatch(AppMsg::UI_SetLoadingUIProgress, p); }
    // Bar and Spinner go through the open window, so neither may be called while it is closed.
    double Bar() const { return ctrl->ui->pb_loading->value(); }
    float Spinner() const { return ctrl->ui->rotateImg->rotation(); }

    // Declared first and so destroyed last: the fixture lets go of the controller before the
    // harness goes away.
    support::ProgramHarness program;
    std::shared_ptr<LoadingUICtrl> ctrl;
    std::vector<double> reconnectAt;
};

TEST_F(LoadingUITest, TheBarAndSpinnerGlideToEachValueAndMayMoveBack) {
    EXPECT_DOUBLE_EQ(Bar(), 30);
    // The spinner turns 10.8 degrees for each percent, three full turns at 100, so 30 gives 324.
    EXPECT_FLOAT_EQ(Spinner(), 324.0f);
    program.StepSeconds(0.1);
    Progress(60);
    // Read in mid-glide: after 0.25 s the bar has left 30 but not reached 60. After 0.55 s in all
    // it must have arrived.
    program.StepSeconds(0.25);
    EXPECT_GT(Bar(), 30);
    EXPECT_LT(Bar(), 60);
    program.StepSeconds(0.3);
    EXPECT_DOUBLE_EQ(Bar(), 60);
    EXPECT_FLOAT_EQ(Spinner(), 648.0f);
    struct Case {
        int32_t percent;
        double bar;
        float degrees;
    };
    // The targets fall as well as rise, so the spinner must also turn back, from 1080 to 540 and
    // then to 0. The last is 33 * 10.8 = 356.4, which a float can't hold exactly, hence the
    // tolerance below.
    for (const Case& c : {Case{100, 100, 1080.0f}, Case{50, 50, 540.0f}, Case{0, 0, 0.0f}, Case{33, 33, 356.4f}}) {
        Progress(c.percent);
        program.StepSeconds(0.6);
        EXPECT_DOUBLE_EQ(Bar(), c.bar) << c.percent;
        EXPECT_NEAR(Spinner(), c.degrees, 1e-3) << c.percent;
    }
}

TEST_F(LoadingUITest, TheMarkerFollowsTheChannelType) {
    struct Case {
        ChannelType type;
        const char* text;
    };
    for (const Case& c : {Case{ChannelType::LocalDebug, "IsTestServer"}, Case{ChannelType::NetCheck, ""},
                          Case{ChannelType::NetRelease, ""}}) {
        // Closed first because opening an open window keeps it, and the marker of the old channel
        // type would then still be there.
        App::HideLoadingUI(false);
        Channel::CurrType = c.type;
        App::DisplayLoadingUI();
        ASSERT_NE(ctrl->ui, nullptr);
        ASSERT_NE(ctrl->ui->text_severStatus, nullptr);
        EXPECT_EQ(ctrl->ui->text_severStatus->text(), c.text) << static_cast<int>(c.type);
    }
}

TEST_F(LoadingUITest, ASecondOpenKeepsTheBarAndAValueWhileClosedIsDropped) {
    const auto first = ctrl->ui;
    // Two ways to open, the program's message and the controller's own. With the window already
    // open, both must leave it and its value alone.
    AppDispatcher::Instance().Dispatch(AppMsg::UI_DisplayLoadingUI);
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::Ctrl_LoadingOpen);
    EXPECT_EQ(ctrl->ui, first);
    EXPECT_DOUBLE_EQ(Bar(), 30);
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::Ctrl_LoadingClose);
    EXPECT_EQ(ctrl->ui, nullptr);
    EXPECT_FALSE(UIMgr::Instance()->IsExistUI("LoadingUI"));
    // Sent while no window exists. The new window is later given 0.6 s, longer than a glide, so a
    // value kept for it would show up as 70.
    Progress(70);
    App::HideLoadingUI(false);  // a second close does nothing
    App::DisplayLoadingUI();
    ASSERT_NE(ctrl->ui, nullptr);
    EXPECT_NE(ctrl->ui, first);
    program.StepSeconds(0.6);
    EXPECT_NE(Bar(), 70);
    // A progress of another kind is logged and ignored.
    AppDispatcher::Instance().Dispatch(AppMsg::UI_SetLoadingUIProgress, std::string("70"));
    EXPECT_TRUE(program.Logged("[LoadingUICtrl]SetLoadingValue"));
}

TEST_F(LoadingUITest, TheSettingsWatchAsksForReconnectOnce5sAfterTheLastRequest) {
    const double start = engine::Time::GameTimeAsDouble();
    AppDispatcher::Instance().Dispatch(AppMsg::Http_RequestConfiging);
    program.StepSeconds(3);
    // The second request restarts the wait. The watch is now due at 3 + 5 = 8 s: nothing may have
    // come at 7.9 s, and one request must have come by 8.1 s.
    AppDispatcher::Instance().Dispatch(AppMsg::Http_RequestConfiging);
    program.StepSeconds(4.9);
    EXPECT_TRUE(reconnectAt.empty());
    program.StepSeconds(0.2);
    ASSERT_EQ(reconnectAt.size(), 1u);
    EXPECT_NEAR(reconnectAt[0] - start, 8.0, 0.05);
    // Two more waits' worth of time shows that the watch fires once and does not re-arm itself.
    program.StepSeconds(10);
    EXPECT_EQ(reconnectAt.size(), 1u);
}

TEST_F(LoadingUITest, ALoginSuccessWithin5sCancelsTheWatch) {
    // Either kind of login success must cancel. Each pass runs to 8 s after its request, well past
    // the 5 s limit, so a watch still running would have fired.
    for (const CtrlMsgId success : {CtrlMsg::Login_Succeed, CtrlMsg::Login_ReloginSucceed}) {
        AppDispatcher::Instance().Dispatch(AppMsg::Http_RequestConfiging);
        program.StepSeconds(2);
        CtrlDispatcher::Instance().Dispatch(success, 1);
        program.StepSeconds(6);
    }
    EXPECT_TRUE(reconnectAt.empty());
}

TEST_F(LoadingUITest, AConfigurationErrorIsANativeToast) {
    // Counted beforehand, as starting the program may already have shown toasts. Only the one
    // added by the error is examined.
    const auto before = program.Device().CallsTo("glimwick_toast").size();
    AppDispatcher::Instance().Dispatch(AppMsg::System_ConfigInitError);
    const auto calls = program.Device().CallsTo("glimwick_toast");
    ASSERT_EQ(calls.size(), before + 1);
    ASSERT_FALSE(calls.back().empty());
    EXPECT_EQ(std::get<std::string>(calls.back()[0]), "Update configuration error");
    // The error only shows a message; the loading window stays open.
    EXPECT_NE(ctrl->ui, nullptr);
}

// Listeners of the bar's own messages that close, reopen and re-arm it from inside the dispatch: every pass ends,
// at most one window exists, and the sanitizer build sees nothing freed touched.
TEST_F(LoadingUITest, RandomReentryFromInsideListenersKeepsOneWindow) {
    // A new seed for each run, printed with any failure, so that a failing sequence can be
    // repeated by putting the seed in here.
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    int depth = 0;
    const auto act = [&](const std::any&) {
        // The actions dispatch messages whose listeners call act again. Entering only at depths 0
        // to 3 allows four nested actions and makes every chain end.
        if (depth > 3)
            return;
        ++depth;
        // Cases 0 to 4 are spelled out and 5 falls to the default. Closing is there twice, through
        // App and through the controller's message, since the two enter by different routes.
        switch (rng() % 6) {
            case 0:
                App::HideLoadingUI(false);
                break;
            case 1:
                App::DisplayLoadingUI();
                break;
            case 2:
                Progress(static_cast<int32_t>(rng() % 101));
                break;
            case 3:
                AppDispatcher::Instance().Dispatch(AppMsg::Http_RequestConfiging);
                break;
            case 4:
                CtrlDispatcher::Instance().Dispatch(CtrlMsg::Login_ReloginSucceed, 1);
                break;
            default:
                UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::Ctrl_LoadingClose);
                break;
        }
        --depth;
    };
    // A listener that removes and re-adds itself, and one that removes its neighbour on the same message.
    AppDispatcher::OnEvent self;
    // The lambda holds self by reference, so when it runs it sees the finished handle and can
    // remove and add itself during the dispatch that is calling it.
    self = AppDispatcher::OnEvent::Lambda(&self, [&](const std::any& p) {
        AppDispatcher::Instance().RemoveListener(AppMsg::UI_SetLoadingUIProgress, self);
        AppDispatcher::Instance().AddListener(AppMsg::UI_SetLoadingUIProgress, self);
        act(p);
    });
    // Added after the remover on the same message, so it can be taken out and put back while that
    // dispatch still has it to come.
    const auto neighbour = AppDispatcher::OnEvent::Lambda(&depth, act);
    const auto remover = AppDispatcher::OnEvent::Lambda(&rng, [&](const std::any& p) {
        AppDispatcher::Instance().RemoveListener(AppMsg::UI_DisplayLoadingUI, neighbour);
        AppDispatcher::Instance().AddListener(AppMsg::UI_DisplayLoadingUI, neighbour);
        act(p);
    });
    AppDispatcher::Instance().AddListener(AppMsg::UI_SetLoadingUIProgress, self);
    AppDispatcher::Instance().AddListener(AppMsg::UI_DisplayLoadingUI, remover);
    AppDispatcher::Instance().AddListener(AppMsg::UI_DisplayLoadingUI, neighbour);
    AppDispatcher::Instance().AddListener(AppMsg::UI_HideLoadingUI, AppDispatcher::OnEvent::Lambda(&seed, act));
    for (int i = 0; i < 200; ++i) {
        // The payload is empty because act ignores it; only the random number decides what
        // happens.
        act({});
        // Time moves on every tenth pass only, so many actions pile up within one moment while
        // glides and watches still get to run: 20 steps of 0.3 s, 6 s in all.
        if (i % 10 == 0)
            program.StepSeconds(0.3);
        const auto open = program.OpenWindows();
        const auto loading = open.find("Loading");
        // No entry for the window counts as zero open. The harness lists it as Loading, while
        // UIMgr knows it as LoadingUI.
        ASSERT_LE(loading == open.end() ? 0u : loading->second.size(), 1u);
        // The controller and UIMgr must agree after every pass on whether the window is open,
        // however deeply the opens and closes were nested.
        ASSERT_EQ(ctrl->ui != nullptr, UIMgr::Instance()->IsExistUI("LoadingUI"));
    }
    // Longer than the 5 s watch, so one armed by the last passes still runs out while the
    // listeners are in place.
    program.StepSeconds(6);
}

}  // namespace
