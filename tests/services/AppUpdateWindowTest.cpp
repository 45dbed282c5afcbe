// The application update window and the reconnect request, on the booted program.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/app/AppGlobal.h"
#include "server/WSNetMgr.h"
#include "server/login/LoginCtrl.h"
#include "services/appupdate/AppHelper.h"
#include "services/appupdate/UpdataUICtrl.h"
#include "tests/ui/CommonWindowsSupport.h"

namespace ui_test {
namespace {

// Drives the update window through AppHelper calls and UI messages, then reads the result from
// three places: the controller's window and held offer, the layer contents, and the calls that
// reached the device.
class AppUpdateWindow : public CommonWindowsTest {
public:
    // The reconnect tests set isDelayLogin on the shared login controller. It is put back before
    // the base class tears the program down, while the controller can still be reached.
    void TearDown() override {
        if (LoginCtrl* login = LoginCtrl::Instance())
            login->isDelayLogin = false;
        CommonWindowsTest::TearDown();
    }
    UpdataUICtrl& Updata() { return Ctrl<UpdataUICtrl>("UpdataUICtrl"); }
    // The fixed texts turn up again in the JSON expected on the device side, so changing one here
    // means changing it there.
    static std::shared_ptr<::Update> Offer(bool must, const std::string& ver) {
        auto update = std::make_shared<::Update>();
        update->must = must;
        update->ver = ver;
        update->pg = "app.glimwick";
        update->log = "fixes";
        update->url = "https://store/app";
        update->md5 = "abc";
        return update;
    }
    // The result is false both when no window is open and when its close button is hidden. A test
    // that means the second has to check separately that the window exists.
    bool CloseShown() {
        auto ui = Updata().ui;
        return ui && ui->ui && ui->ui->btn_close->visible();
    }
    size_t Sent() { return program->Device().CallsTo("glimwick_updateApp").size(); }
    // Fires the click handler directly, so it works on a hidden button too, as the compulsory
    // cases need. Any name other than "update" means the close button. A failed assertion leaves
    // only this helper, not the calling test.
    void Press(const std::string& button) {
        auto ui = Updata().ui;
        ASSERT_TRUE(ui && ui->ui);
        toolkit::EventContext context;
        (button == "update" ? ui->ui->btn_update : ui->ui->btn_close)->onClick.Call(context);
    }
};

TEST_F(AppUpdateWindow, AnOptionalOfferIsSentOnEveryPressAndItsCancelRunsOnceOnClose) {
    int cancelled = 0;
    AppHelper::ShowNeedUpdateUI(Offer(false, "1.2.0"), [&] { ++cancelled; });
    ASSERT_NE(Updata().ui, nullptr);
    EXPECT_EQ(On("System"), (std::vector<std::string>{"UpdataUI"}));
    EXPECT_TRUE(CloseShown());
    EXPECT_TRUE(Updata().ui->uiInfo.isNeedUIMask);
    EXPECT_TRUE(Updata().ui->uiInfo.isClosetWorldRaycast);

    Press("update");
    Press("update");
    const auto calls = program->Device().CallsTo("glimwick_updateApp");
    // Two presses give two identical calls, and the checks below show that sending neither closes
    // the window nor counts as a cancel.
    ASSERT_EQ(calls.size(), 2u);
    const std::string json =
        R"({"must":false,"ver":"1.2.0","pg":"app.glimwick","log":"fixes","url":"https://store/app","md5":"abc"})";
    EXPECT_EQ(calls[0], (native::JavaArgs{json}));
    EXPECT_EQ(cancelled, 0);
    EXPECT_NE(Updata().ui, nullptr);

    // The pointer is taken before the tap because the controller's ui is null afterwards.
    // Comparing it with the object TapUI returns shows that the tap reached this very button.
    toolkit::GObject* close = Updata().ui->ui->btn_close;
    program->StepSeconds(0.5);
    EXPECT_EQ(program->TapUI("System.com_gameUpdate.btn_close"), close);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(Updata().ui, nullptr);
    // The cancel action has been used up: neither a further close nor a new open and close may run
    // it again.
    Send(UICtrlMsg::C_CloseUpdateUI);
    Send(UICtrlMsg::C_OpenUpdataUI, int32_t{1});
    Send(UICtrlMsg::C_CloseUpdateUI);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(AppUpdateWindow, ACompulsoryRequestReplacesTheHeldOfferButLeavesTheOpenWindow) {
    int cancelled = 0;
    AppHelper::ShowNeedUpdateUI(Offer(false, "1.2.0"), [&] { ++cancelled; });
    const auto window = Updata().ui;
    // The second request swaps the held offer, and with it drops the first cancel action, but the
    // window keeps the close button it was opened with. Update therefore sends version 2.0.0,
    // while close runs nothing.
    AppHelper::ShowMustUpdateUI(Offer(true, "2.0.0"));
    EXPECT_EQ(Updata().ui, window);
    EXPECT_TRUE(CloseShown());
    ASSERT_NE(Updata().uIData, nullptr);
    EXPECT_FALSE(Updata().uIData->cancelFunc);
    Press("update");
    const auto calls = program->Device().CallsTo("glimwick_updateApp");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(std::get<std::string>(calls[0][0]).find(R"("must":true,"ver":"2.0.0")"), std::string::npos);
    Press("close");
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(Updata().ui, nullptr);

    program->StepSeconds(0.5);
    // With no window open, the compulsory request creates one without a close button. The optional
    // request that follows cannot bring the button back, because the window is already open.
    AppHelper::ShowMustUpdateUI(Offer(true, "2.0.0"));
    EXPECT_FALSE(CloseShown());
    Send(UICtrlMsg::UpdateUI_ShowNeed, std::make_shared<UpdateUIData>(Offer(false, "1"), [&] { ++cancelled; }));
    EXPECT_FALSE(CloseShown());
}

TEST_F(AppUpdateWindow, OpensWithoutAnOfferOrAFlagGiveAWayOutAndSendNothing) {
    struct Case {
        const char* what;
        UICtrlMsgId id;
        std::any arg;
        bool closeShown;
    };
    // An argument of the wrong type still opens the window, but no offer is held. For the plain
    // open message a missing flag shows the close button and a flag of 0 hides it.
    const std::vector<Case> cases = {
        {"optional request of another kind", UICtrlMsg::UpdateUI_ShowNeed, std::string("offer"), true},
        {"compulsory request of another kind", UICtrlMsg::UpdateUI_ShowMust, 7, false},
        {"open without a flag", UICtrlMsg::C_OpenUpdataUI, std::any(), true},
        {"open with flag 0", UICtrlMsg::C_OpenUpdataUI, int32_t{0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops any held offer so that a row cannot send one left by an earlier row.
        Updata().uIData.reset();
        Send(c.id, c.arg);
        ASSERT_NE(Updata().ui, nullptr);
        EXPECT_EQ(CloseShown(), c.closeShown);
        Press("update");
        EXPECT_EQ(Sent(), 0u);
        EXPECT_TRUE(program->Logged("[UpdataUICtrl]OnGameUpdata: no update offer is held"));
        Press("close");
        EXPECT_EQ(Updata().ui, nullptr);
        program->StepSeconds(0.5);
    }
}

TEST_F(AppUpdateWindow, RequestsMadeFromInsideCancelActionsEndAndRunEachCancelAtMostOnce) {
    // The seed is new on each run and is added to failure messages, so a failing sequence can be
    // repeated by fixing it here.
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<int> runs;
    // Declared before it is filled because the two lambdas need each other: act makes offers, and
    // an offer's cancel action calls act.
    std::function<void()> act;
    // Each optional offer made gets its own counter; its cancel action makes a few more requests.
    const auto offer = [&]() {
        // The id is captured by value and used as an index. Nested offers make runs grow, so a
        // reference to an element could dangle.
        const size_t id = runs.size();
        runs.push_back(0);
        return std::make_shared<UpdateUIData>(Offer(false, std::to_string(id)), [&, id] {
            ++runs[id];
            for (int n = static_cast<int>(random() % 3); n > 0; --n)
                act();
        });
    };
    int depth = 0;
    act = [&] {
        // A cancel action makes 0 to 2 further requests, so the chain might not end by itself; it
        // stops beyond 20 nested calls or 400 offers. The early exit also lowers depth, otherwise
        // the counter would creep up and block later passes.
        if (++depth > 20 || runs.size() > 400) {
            --depth;
            return;
        }
        switch (random() % 5) {
            case 0:
                Send(UICtrlMsg::UpdateUI_ShowNeed, offer());
                break;
            case 1:
                AppHelper::ShowMustUpdateUI(Offer(true, "9"));
                break;
            case 2:
                Send(UICtrlMsg::C_OpenUpdataUI, int32_t(random() % 2));
                break;
            case 3:
                Send(UICtrlMsg::C_CloseUpdateUI);
                break;
            default:
                if (Updata().ui)
                    Press(random() % 2 ? "update" : "close");
                break;
        }
        --depth;
    };
    // A frame is stepped only on every twentieth pass, so many requests meet within the same
    // frame.
    for (int pass = 0; pass < 200; ++pass) {
        act();
        if (pass % 20 == 0)
            program->StepFrames(1);
    }
    // Zero runs are fine, since an offer that was replaced or is still held never runs its cancel
    // action.
    for (size_t id = 0; id < runs.size(); ++id)
        EXPECT_LE(runs[id], 1) << "offer " << id;
    EXPECT_EQ(On("System").size(), Updata().ui ? 1u : 0u);
}

// Reuses the fixture above and records which of two UI messages a reconnect request sends, in
// order of arrival.
class ReconnectRequest : public AppUpdateWindow {
public:
    std::vector<uint32_t> heard;
    void Listen() {
        for (UICtrlMsgId id : {UICtrlMsg::C_OpenReconnectUI, UICtrlMsg::GameLoadingUI_Open}) {
            UICtrlDispatcher::Instance().AddListener(
                id,
                UICtrlDispatcher::OnEvent::Lambda(this, [this, id](const std::any&) { heard.push_back(id.value); }));
        }
    }
};

TEST_F(ReconnectRequest, FollowsTheLoginAndConnectionState) {
    struct Case {
        const char* what;
        bool loggedIn;
        bool connected;
        bool delayed;
        std::vector<uint32_t> heard;
        bool connects;
    };
    const uint32_t reconnect = UICtrlMsg::C_OpenReconnectUI.value;
    const uint32_t spinner = UICtrlMsg::GameLoadingUI_Open.value;
    // The steps build on each other: a logged-in player gets no message, a player not logged in
    // gets the reconnect message, a lost connection adds the spinner, and login is started only if
    // it is not held back.
    const std::vector<Case> cases = {
        {"logged in", true, false, false, {}, false},
        {"connected", false, true, false, {reconnect}, false},
        {"disconnected", false, false, false, {reconnect, spinner}, true},
        {"disconnected, login held back", false, false, true, {reconnect, spinner}, false},
    };
    Listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        // Cleared for each row, so the check below proves that this very call sets it, even for
        // the logged-in row that sends nothing.
        AppGlobal::IsShowDisconnectionTips = false;
        AppGlobal::IsLoginSucceed = c.loggedIn;
        WSNetMgr::Instance().isConnected = c.connected;
        ASSERT_TRUE(LoginCtrl::Instance());
        LoginCtrl::Instance()->isDelayLogin = c.delayed;
        // Marks the end of the log so far. Otherwise the ConnectLogin line of the third row would
        // also be found for the fourth, which expects none.
        const int64_t from = static_cast<int64_t>(program->Log().size());
        AppHelper::ShowReconnectUI();
        EXPECT_TRUE(AppGlobal::IsShowDisconnectionTips);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(program->LineOf("[LoginCtrl]ConnectLogin", from) >= 0, c.connects);
    }
    // Both values are shared with the rest of the program, so the state of the last row must not
    // be left to chance.
    WSNetMgr::Instance().isConnected = false;
    AppGlobal::IsLoginSucceed = false;
}

}  // namespace
}  // namespace ui_test
