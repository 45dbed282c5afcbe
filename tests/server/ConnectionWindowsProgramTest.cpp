// The retry window and the sign-in window on the booted program, driven by the connection's messages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/app/App.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/module/ModuleMgr.h"
#include "framework/msg/AppMsg.h"
#include "framework/msg/CtrlMsg.h"
#include "server/WSNetMgr.h"
#include "server/reconnect/ReconnectUICtrl.h"
#include "server/signin/LoginUICtrl.h"
#include "tests/support/ProgramHarness.h"
#include "tools/devserver/DevServer.h"

namespace {

class ConnectionWindows : public ::testing::Test {
protected:
    void SetUp() override { Boot({}); }
    void TearDown() override {
        // The program goes first because it may still be connected to the server.
        program.reset();
        server.reset();
    }

    // Without `ownLogin` the program's login and heartbeat controllers are let go at once: with no server to
    // reach, their failing connects would open and restate the window that these tests drive by hand.
    void Boot(support::ProgramOptions options, bool hideLoading = true, bool ownLogin = false) {
        // Assigning the new harness directly would build it while the old one is still alive.
        // Tests that call Boot again after SetUp depend on this reset, since the managers are
        // shared singletons.
        program.reset();
        options.retryWindow = true;
        program = std::make_unique<support::ProgramHarness>(std::move(options));
        program->Boot();
        if (!ownLogin) {
            for (const char* name : {"LoginCtrl", "HeartBeatCtrl"}) {
                if (const auto ctrl = ModuleMgr::Instance().GetCtrl(name))
                    ctrl->Dispose();
            }
        }
        // With a server there is traffic to wait for, so the program steps under the server's own
        // test for quiet.
        if (server)
            program->StepWhenQuiet([this] { return server->Quiet(); });
        program->StepSeconds(0.2);
        // Leaving the loading window up matters to the test of the report's second value.
        if (hideLoading)
            App::HideLoadingUI(false);
        program->StepFrames(2);
        // What the boot itself caused is wiped here, so device calls and spinner counts start from
        // zero in the test body.
        program->Device().ClearCalls();
        spinnerCloses = spinnerOpens = 0;
        // Registered anew by each Boot. A test that boots twice still expects single counts, so
        // the listeners of the earlier program must be gone by then.
        UICtrlDispatcher::Instance().AddListener(
            UICtrlMsg::GameLoadingUI_Close,
            UICtrlDispatcher::OnEvent::Lambda(this, [this](const std::any&) { ++spinnerCloses; }));
        UICtrlDispatcher::Instance().AddListener(
            UICtrlMsg::GameLoadingUI_Open,
            UICtrlDispatcher::OnEvent::Lambda(this, [this](const std::any&) { ++spinnerOpens; }));
    }

    bool IsOpen(const std::string& uiName) const {
        for (const auto& [layer, names] : program->OpenWindows()) {
            if (std::count(names.begin(), names.end(), uiName) > 0)
                return true;
        }
        return false;
    }
    // Adds up the hits over all layers, where IsOpen stops at the first, so a window opened twice
    // shows as 2.
    int Count(const std::string& uiName) const {
        int n = 0;
        for (const auto& [layer, names] : program->OpenWindows())
            n += static_cast<int>(std::count(names.begin(), names.end(), uiName));
        return n;
    }
    // A missing controller or one of another type throws here, at() for the first and the
    // reference cast for the second, so callers never get a null.
    ReconnectUICtrl& Retry() {
        return dynamic_cast<ReconnectUICtrl&>(*ModuleMgr::Instance().uiCtrlDict.at("ReconnectUICtrl"));
    }
    LoginUICtrl& SignIn() { return dynamic_cast<LoginUICtrl&>(*ModuleMgr::Instance().uiCtrlDict.at("LoginUICtrl")); }
    // The controller may hold a window whose content is not built yet, so both levels are checked.
    // An empty text therefore also means "not ready", and one test waits on that.
    std::string StatusText() { return Retry().ui && Retry().ui->ui ? Retry().ui->ui->text_status->text() : ""; }
    toolkit::GTextField* TimeText() { return Retry().ui ? Retry().ui->ui->text_time : nullptr; }
    // Changes the state without sending a message. Tests that need a loss of connection set the
    // state first and dispatch the message themselves.
    static void State(WSNetState state) { WSNetMgr::Instance().Setstate(state); }
    static void App(AppMsgId id) { AppDispatcher::Instance().Dispatch(id); }
    static void Ctrl(CtrlMsgId id, const std::any& arg = {}) { CtrlDispatcher::Instance().Dispatch(id, arg); }
    static void UI(UICtrlMsgId id) { UICtrlDispatcher::Instance().Dispatch(id); }
    // Picks the "network_error" events out of the device calls. The first argument is the event's
    // name and the second its value, such as "Closed,True".
    std::vector<std::string> NetworkErrors() const {
        std::vector<std::string> out;
        for (const native::JavaArgs& args : program->Device().CallsTo("glimwick_onEventParam")) {
            if (std::get<std::string>(args.at(0)) == "network_error")
                out.push_back(std::get<std::string>(args.at(1)));
        }
        return out;
    }
    // The sender is passed separately from the button so that a test can send a click which
    // reaches the button's handler but belongs to another object.
    static void Click(toolkit::GObject* button, toolkit::GObject* sender) {
        toolkit::EventContext context;
        context.sender = sender;
        context.initiator = sender;
        button->onClick.Call(context);
    }

    std::unique_ptr<devserver::DevServer> server;
    // Declared after `server`, so it is also destroyed before it if TearDown has not already done
    // so.
    std::unique_ptr<support::ProgramHarness> program;
    int spinnerCloses = 0;
    int spinnerOpens = 0;
};

TEST_F(ConnectionWindows, ADropOpensTheWindowAndTheReloginClosesIt) {
    EXPECT_FALSE(IsOpen("ReconnectUI"));
    // The state comes before the message, so that the window has "Closed" to show when it opens.
    State(WSNetState::Closed);
    App(AppMsg::WebSocketServer_Disconnect);
    // Counted before a frame has run: the spinner is closed during the dispatch, while the window
    // is checked two frames later.
    EXPECT_EQ(spinnerCloses, 1);
    program->StepFrames(2);
    ASSERT_TRUE(IsOpen("ReconnectUI"));
    EXPECT_EQ(program->OpenWindows()["System"], (std::vector<std::string>{"ReconnectUI"}));
    EXPECT_EQ(StatusText(), "Status :Closed");

    State(WSNetState::LoginSuccess);
    Ctrl(CtrlMsg::Login_ReloginSucceed);
    program->StepFrames(2);
    EXPECT_FALSE(IsOpen("ReconnectUI"));
    // One close came from opening the window and one from the relogin.
    EXPECT_EQ(spinnerCloses, 2);
}

TEST_F(ConnectionWindows, ADroppedLinkToTheServerOpensItUntilTheProgramLogsInAgain) {
    // Must exist before Boot, which takes the host and certificate settings from it and then waits
    // for it to go quiet. The program booted by SetUp is replaced.
    server = std::make_unique<devserver::DevServer>(devserver::DevServerOptions{});
    support::ProgramOptions options;
    options.settings["ServerHost"] = server->Host();
    options.settings["TlsCaFile"] = server->CaFile();
    Boot(std::move(options), true, true);
    const auto stepUntil = [&](const std::function<bool()>& done) {
        // Gives up after 1200 frames, about 20 seconds at 60 frames a second. The last call of
        // `done` is what is returned, so a timeout fails the surrounding assertion and does not
        // hang the test.
        for (int frame = 0; frame < 20 * 60 && !done(); ++frame)
            program->StepFrames(1);
        return done();
    };
    const auto loggedIn = [] { return WSNetMgr::Instance().state() == WSNetState::LoginSuccess; };
    ASSERT_TRUE(stepUntil(loggedIn));
    program->StepFrames(2);
    EXPECT_FALSE(IsOpen("ReconnectUI"));

    server->Drop();
    // The window can be listed as open before its text exists, so both are awaited before the text
    // is compared.
    ASSERT_TRUE(stepUntil([&] { return IsOpen("ReconnectUI") && !StatusText().empty(); }));
    EXPECT_EQ(program->OpenWindows()["System"], (std::vector<std::string>{"ReconnectUI"}));
    EXPECT_EQ(StatusText(), "Status :Closed");

    // The state has been Closed since the drop, so this waits for a new login and is not met by
    // the first one.
    ASSERT_TRUE(stepUntil(loggedIn));
    ASSERT_TRUE(stepUntil([&] { return !IsOpen("ReconnectUI"); }));
    // One login before the drop and one after it.
    EXPECT_EQ(server->Received("C2S_reg_login").size(), 2u);
}

TEST_F(ConnectionWindows, EveryLossOfTheConnectionOpensIt) {
    for (AppMsgId id : {AppMsg::WebSocketServer_ConnectNoNetwork, AppMsg::WebSocketServer_ConnectFailed,
                        AppMsg::WebSocketServer_Exception, AppMsg::WebSocketServer_HeatBeatOverTime}) {
        SCOPED_TRACE(id.value);
        State(WSNetState::Exception);
        // Reset on each pass, because closing the window at the end of the previous pass may have
        // counted as well.
        spinnerCloses = 0;
        App(id);
        EXPECT_EQ(spinnerCloses, 1);
        program->StepFrames(1);
        EXPECT_TRUE(IsOpen("ReconnectUI"));
        // The message alone closes the window. The state is still Exception, as nothing here
        // changed it.
        Ctrl(CtrlMsg::Login_Succeed);
        program->StepFrames(1);
        EXPECT_FALSE(IsOpen("ReconnectUI"));
    }
}

TEST_F(ConnectionWindows, TheStatusFollowsTheStateAndAnUpdatePromptClosesIt) {
    for (WSNetState prompt : {WSNetState::NeedUpdate, WSNetState::MustUpdate}) {
        State(WSNetState::Closed);
        App(AppMsg::WebSocketServer_Disconnect);
        program->StepFrames(1);
        for (auto [state, text] : {std::pair{WSNetState::Connecting, "Status :Connecting"},
                                   std::pair{WSNetState::Logining, "Status :Logining"},
                                   std::pair{WSNetState::LoginFailed_MustDelay, "Status :LoginFailed_MustDelay"}}) {
            // No message follows the state change, so the window has to pick up the new text from
            // the state itself.
            State(state);
            program->StepFrames(1);
            EXPECT_EQ(StatusText(), text);
        }
        // Reaching a prompt state closes the window without a message. The outer loop then opens
        // it again for the second prompt.
        State(prompt);
        program->StepFrames(2);
        EXPECT_FALSE(IsOpen("ReconnectUI")) << static_cast<int>(prompt);
    }
}

TEST_F(ConnectionWindows, AServerOrderedWaitCountsDownAndStops) {
    // The braces with int32_t matter: std::any keeps the exact type and the receiver must ask for
    // the same one. The window is open straight after the dispatch, before a frame is stepped.
    Ctrl(CtrlMsg::Login_ReloginWaitDelay, int32_t{3});
    ASSERT_TRUE(IsOpen("ReconnectUI"));
    ASSERT_NE(TimeText(), nullptr);
    EXPECT_EQ(TimeText()->alpha(), 1);
    std::vector<std::string> shown;
    // Four seconds of frames for a wait of three, so a countdown that ran past zero would add a
    // fifth text.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        program->StepFrames(1);
        const std::string text = TimeText()->text();
        // Records a text when it differs from the last one, which reduces 240 frames to the four
        // values shown.
        if (shown.empty() || shown.back() != text)
            shown.push_back(text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Please wait 3s...", "Please wait 2s...", "Please wait 1s...",
                                               "Please wait 0s..."}));
    // The end of the wait hides the text through its alpha and leaves the window open.
    Ctrl(CtrlMsg::Login_ReloginWaitDelayEnd);
    EXPECT_EQ(TimeText()->alpha(), 0);
}

TEST_F(ConnectionWindows, OpeningHidesTheCountdown) {
    // The end message opens the window even though no wait was running, and the countdown must
    // then be invisible.
    Ctrl(CtrlMsg::Login_ReloginWaitDelayEnd);
    ASSERT_TRUE(IsOpen("ReconnectUI"));
    EXPECT_EQ(TimeText()->alpha(), 0);
}

TEST_F(ConnectionWindows, AStateThatLastsFiveSecondsIsReportedOnce) {
    State(WSNetState::Closed);
    App(AppMsg::WebSocketServer_Disconnect);
    // The report is due at 5 seconds: 4.8 is just short of it, and 0.4 more makes 5.2. Ten further
    // seconds in the same state add no second report.
    program->StepSeconds(4.8);
    EXPECT_TRUE(NetworkErrors().empty());
    program->StepSeconds(0.4);
    EXPECT_EQ(NetworkErrors(), (std::vector<std::string>{"Closed,True"}));
    program->StepSeconds(10);
    EXPECT_EQ(NetworkErrors().size(), 1u);

    // A new state starts the five seconds again.
    program->Device().ClearCalls();
    State(WSNetState::Connecting);
    program->StepSeconds(3);
    State(WSNetState::Logining);
    // Seven seconds have passed since Connecting but four since Logining, so nothing is due.
    // Another 1.2 makes 5.2 for Logining, and Connecting is never reported.
    program->StepSeconds(4);
    EXPECT_TRUE(NetworkErrors().empty());
    program->StepSeconds(1.2);
    EXPECT_EQ(NetworkErrors(), (std::vector<std::string>{"Logining,True"}));

    // Closing cancels the pending report.
    program->Device().ClearCalls();
    State(WSNetState::Connecting);
    program->StepSeconds(2);
    UI(UICtrlMsg::C_CloseReconnectUI);
    // Two seconds ran before the close and six after it, so a timer left running would have fired.
    program->StepSeconds(6);
    EXPECT_TRUE(NetworkErrors().empty());
}

TEST_F(ConnectionWindows, TheReportTellsWhetherTheLoadingWindowIsOpen) {
    Boot({}, false);
    ASSERT_TRUE(IsOpen("LoadingUI"));
    State(WSNetState::Closed);
    App(AppMsg::WebSocketServer_Disconnect);
    program->StepSeconds(5.2);
    // The second value is "False" while the loading window is up and "True" once it has been
    // hidden, as in the test before this one.
    EXPECT_EQ(NetworkErrors(), (std::vector<std::string>{"Closed,False"}));
}

TEST_F(ConnectionWindows, AConnectThatDoesNotLogInWithinTenSecondsOpensIt) {
    State(WSNetState::Connecting);
    App(AppMsg::WebSocketServer_ConnectStart);
    program->StepSeconds(6);
    // A second start pushes the opening out.
    App(AppMsg::WebSocketServer_ConnectStart);
    // Eleven seconds after the first start but five after the second, so the window stays shut.
    // The next 5.2 make 10.2 from the second start, past the limit of ten.
    program->StepSeconds(5);
    EXPECT_FALSE(IsOpen("ReconnectUI"));
    program->StepSeconds(5.2);
    EXPECT_TRUE(IsOpen("ReconnectUI"));

    // Closes the window so that the last part starts clean. The state is still Connecting until it
    // is set below.
    Ctrl(CtrlMsg::Login_Succeed);
    App(AppMsg::WebSocketServer_ConnectStart);
    program->StepSeconds(4);
    State(WSNetState::LoginSuccess);
    // Eleven seconds after the start in total, but the login came at four, so the timed opening
    // has to do nothing.
    program->StepSeconds(7);
    EXPECT_FALSE(IsOpen("ReconnectUI"));
}

TEST_F(ConnectionWindows, ClosingTheFunctionKeepsItShutUntilAllowedAgain) {
    State(WSNetState::Closed);
    // From here on each message that normally opens the window is tried in turn, and none of them
    // may do so.
    UI(UICtrlMsg::CloseReconnectFunc);
    App(AppMsg::WebSocketServer_Disconnect);
    UI(UICtrlMsg::C_OpenReconnectUI);
    Ctrl(CtrlMsg::Login_ReloginWaitDelay, int32_t{3});
    Ctrl(CtrlMsg::Login_ReloginWaitDelayEnd);
    // Refused for now like the others, but it also starts the ten-second wait whose end allows the
    // window again.
    App(AppMsg::WebSocketServer_ConnectStart);
    program->StepFrames(1);
    EXPECT_FALSE(IsOpen("ReconnectUI"));
    program->StepSeconds(11);
    // The timed allow after a connect start opens it again.
    EXPECT_TRUE(IsOpen("ReconnectUI"));
    Ctrl(CtrlMsg::Login_Succeed);
    UI(UICtrlMsg::CloseReconnectFunc);
    App(AppMsg::WebSocketServer_Disconnect);
    program->StepFrames(1);
    EXPECT_FALSE(IsOpen("ReconnectUI"));
    // Allowing opens the window at once and not just at the next loss, because the state is still
    // Closed: the success message closed the window without changing it.
    UI(UICtrlMsg::OpenReconnectFunc);
    EXPECT_TRUE(IsOpen("ReconnectUI"));
    // Logged in, the allow does nothing.
    Ctrl(CtrlMsg::Login_Succeed);
    State(WSNetState::LoginSuccess);
    UI(UICtrlMsg::OpenReconnectFunc);
    EXPECT_FALSE(IsOpen("ReconnectUI"));
}

TEST_F(ConnectionWindows, OnlyTheRetryButtonsOwnClickRetries) {
    // Boots again with the login controller kept, because a retry shows up as that controller's
    // "ConnectLogin" log line.
    Boot({}, true, true);
    State(WSNetState::Closed);
    App(AppMsg::WebSocketServer_Disconnect);
    program->StepFrames(1);
    ASSERT_TRUE(Retry().ui);
    toolkit::GButton* button = Retry().ui->ui->btn_retry;
    const auto connects = [&] {
        const auto log = program->Log();
        return std::count(log.begin(), log.end(), std::string("[LoginCtrl]ConnectLogin"));
    };
    // The controller may have logged connects during the boot, so the test compares against this
    // count and not against zero.
    const auto before = connects();
    // The button's handler is called with the status text as sender. It must ignore the click: no
    // spinner and no new connect.
    Click(button, Retry().ui->ui->text_status);
    EXPECT_EQ(spinnerOpens, 0);
    EXPECT_EQ(connects(), before);
    Click(button, button);
    EXPECT_EQ(spinnerOpens, 1);
    EXPECT_EQ(connects(), before + 1);
}

TEST_F(ConnectionWindows, TheSignInButtonsReachTheDevice) {
    UI(UICtrlMsg::C_OpenLoginUI);
    // The second request finds the window already requested and must not add another one.
    UI(UICtrlMsg::C_OpenLoginUI);
    program->StepSeconds(1);
    EXPECT_EQ(program->OpenWindows()["Top"], (std::vector<std::string>{"LoginUI"}));
    ASSERT_TRUE(SignIn().ui);
    LoginUI& window = *SignIn().ui;
    ASSERT_NE(window.btn_facebookLogin, nullptr);
    ASSERT_NE(window.btn_googleLogin, nullptr);
    program->Device().ClearReactions();
    Click(window.btn_facebookLogin, window.btn_facebookLogin);
    Click(window.btn_googleLogin, window.btn_googleLogin);
    EXPECT_EQ(program->Device().CallCount("glimwick_facebookLogin"), 1u);
    EXPECT_EQ(program->Device().CallCount("glimwick_googleLogin"), 1u);
}

TEST_F(ConnectionWindows, TheSignInWindowClosesByButtonMessageAndBinding) {
    const std::vector<std::function<void()>> closers = {
        [&] { Click(SignIn().ui->ui->btn_close, SignIn().ui->ui->btn_close); },
        [] { UI(UICtrlMsg::C_CloseLoginUI); },
        [] { Ctrl(CtrlMsg::BindLoginTokenFinish); },
    };
    for (size_t i = 0; i < closers.size(); ++i) {
        SCOPED_TRACE(i);
        UI(UICtrlMsg::C_OpenLoginUI);
        program->StepSeconds(1);
        ASSERT_TRUE(IsOpen("LoginUI"));
        closers[i]();
        program->StepSeconds(1);
        EXPECT_FALSE(IsOpen("LoginUI"));
        // The controller has to let go of the closed window, or the next pass would find the old
        // one.
        EXPECT_EQ(SignIn().ui, nullptr);
    }
}

TEST_F(ConnectionWindows, RandomMessagesAlsoFromInsideTheWindowsStepsKeepOneWindow) {
    const unsigned seed = std::random_device{}();
    // Puts the seed into a failure's output, so that the same run can be repeated with it.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    int depth = 0;
    std::function<void()> act;
    // Sends one random message. It can be called again by the listeners below while a message is
    // still being handled, and `depth` counts how far the calls are nested.
    act = [&] {
        ++depth;
        switch (rng() % 12) {
            case 0:
                State(static_cast<WSNetState>(rng() % 15));
                break;
            case 1:
                App(AppMsg::WebSocketServer_Disconnect);
                break;
            case 2:
                App(AppMsg::WebSocketServer_ConnectStart);
                break;
            case 3:
                UI(UICtrlMsg::C_OpenReconnectUI);
                break;
            case 4:
                UI(UICtrlMsg::C_CloseReconnectUI);
                break;
            case 5:
                UI(UICtrlMsg::OpenReconnectFunc);
                break;
            case 6:
                UI(UICtrlMsg::CloseReconnectFunc);
                break;
            case 7:
                Ctrl(CtrlMsg::Login_Succeed);
                break;
            case 8:
                Ctrl(CtrlMsg::Login_ReloginWaitDelay, static_cast<int32_t>(rng() % 4));
                break;
            case 9:
                Ctrl(CtrlMsg::Login_ReloginWaitDelayEnd);
                break;
            case 10:
                // Frames are stepped at the outermost level alone. A nested call comes from within
                // a dispatch or a frame, and stepping there would run the frame loop inside
                // itself.
                if (depth == 1)
                    program->StepFrames(static_cast<int32_t>(rng() % 30));
                break;
            default:
                if (depth == 1)
                    program->StepSeconds(rng() % 6);
                break;
        }
        --depth;
    };
    // The controller's own close and the window manager's open announcement re-enter the controller.
    const auto reenter = [&](const std::any&) {
        // A listener starts another action about half of the time, and the bound keeps `act` from
        // nesting more than three deep, so the chain of messages comes to an end.
        if (depth < 3 && rng() % 2 == 0)
            act();
    };
    // Kept in variables because the same delegates have to be handed to RemoveListener later.
    const auto onClose = UICtrlDispatcher::OnEvent::Lambda(&depth, reenter);
    const auto onWindow = AppDispatcher::OnEvent::Lambda(&depth, reenter);
    UICtrlDispatcher::Instance().AddListener(UICtrlMsg::GameLoadingUI_Close, onClose);
    AppDispatcher::Instance().AddListener(AppMsg::UIEvent_UIOpen, onWindow);
    AppDispatcher::Instance().AddListener(AppMsg::UIEvent_UIClose, onWindow);
    // The listeners refer to this test's locals: they leave with them, also after a failed assertion.
    struct Leave {
        std::function<void()> run;
        // The destructor runs on each way out of the test, including the early return of a failed
        // ASSERT. It runs before TearDown, where windows closing with the program could otherwise
        // call into locals that no longer exist.
        ~Leave() { run(); }
    } leave{[&] {
        UICtrlDispatcher::Instance().RemoveListener(UICtrlMsg::GameLoadingUI_Close, onClose);
        AppDispatcher::Instance().RemoveListener(AppMsg::UIEvent_UIOpen, onWindow);
        AppDispatcher::Instance().RemoveListener(AppMsg::UIEvent_UIClose, onWindow);
    }};
    for (int step = 0; step < 300; ++step) {
        act();
        // Checked after each action with no settling frames between, so the rule has to hold right
        // after a message and not just in the end.
        ASSERT_LE(Count("ReconnectUI"), 1) << "step " << step;
        // Compares two views of the same fact: the controller holds a window that is not closing
        // exactly when the window manager lists one. A mismatch either way means a forgotten
        // window or a stale reference.
        const bool held = Retry().ui && !Retry().ui->isClose;
        ASSERT_EQ(held, IsOpen("ReconnectUI")) << "step " << step;
    }
}

}  // namespace
