// The booted program's channel manager: manager 26 with its controllers, a reward video and a platform tip through
// the simulated device, and the hand-offs that reach the development server.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "channel/Channel.h"
#include "channel/ChannelMgr.h"
#include "framework/app/App.h"
#include "framework/app/AppBaseRegister.h"
#include "framework/app/AppGlobal.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/mgr/GlobalMgr.h"
#include "framework/module/ModuleMgr.h"
#include "framework/module/ModuleMgrRegister.h"
#include "framework/msg/UICtrlMsg.h"
#include "server/info/InfoModel.h"
#include "tests/support/ProgramHarness.h"
#include "tools/devserver/DevServer.h"

namespace {

// Looks through every layer, because a caller knows a window's name but not the layer it is drawn
// on. With no open windows the loop finds nothing and the answer is false.
bool IsOpen(const support::ProgramHarness& program, const std::string& uiName) {
    for (const auto& [layer, names] : program.OpenWindows()) {
        if (std::find(names.begin(), names.end(), uiName) != names.end())
            return true;
    }
    return false;
}

TEST(ChannelProgram, TheManagerAndItsControllersStartWithTheProgram) {
    support::ProgramHarness program;
    program.Boot();
    const std::vector<IMgr*> managers = GlobalMgr::Instance().AllMgr();
    // A missing manager ends the test here, before Instance() is used on the next line.
    ASSERT_TRUE(ChannelMgr::HasInstance());
    // Positions count from zero, so manager 26 is at index 25. The list of live managers and the
    // registration table are checked apart, since a change to either one could shift the place.
    EXPECT_EQ(managers.at(25), static_cast<IMgr*>(&ChannelMgr::Instance()));
    EXPECT_EQ(std::string(AppBaseRegister::ManagerOrder()[25].name), "ChannelMgr");
    // Rows without a factory create no controller, so they are left out of the expected names.
    std::vector<std::string> expected;
    for (const auto& row : ModuleMgrRegister::CtrlTable().Rows()) {
        if (row.factory)
            expected.push_back(row.name);
    }
    std::vector<std::string> registered;
    for (const auto& [name, ctrl] : ModuleMgr::Instance().ctrlDict)
        registered.push_back(name);
    // Comparing the vectors checks order as well as content: walking ctrlDict must give the names
    // in the order of the table's rows.
    EXPECT_EQ(registered, expected);
    // The comparison above would also hold if a row vanished from the table, so these three names
    // are checked on their own.
    for (const char* name : {"StatisticCtrl", "ChannelMsg_CommonCtrl", "RWAdCtrl"})
        EXPECT_NE(std::find(registered.begin(), registered.end(), name), registered.end()) << name;
    EXPECT_NE(ChannelMgr::Instance().videoAdCheckTimer, nullptr);
}

TEST(ChannelProgram, ARewardVideoThroughTheDeviceReachesItsCallbackAndATipShowsTheToast) {
    support::ProgramHarness program;
    program.Boot();
    program.StepSeconds(0.2);
    App::ShowPlatformTipsUI("Saved");
    program.StepFrames(1);
    EXPECT_TRUE(IsOpen(program, "TipsUI"));

    std::vector<bool> results;
    ChannelMgr::Instance().ShowRWVideoAd([&](bool success) { results.push_back(success); }, "INGAME_RESTART");
    // The loading window opens inside the call while the callback is held back until later frames,
    // which is why the results are still empty here.
    EXPECT_TRUE(IsOpen(program, "GameLoadingUI"));
    EXPECT_TRUE(results.empty());
    program.StepFrames(2);
    // Comparing the whole list shows that the callback ran exactly once and with success; a second
    // call would add an entry and fail.
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_FALSE(IsOpen(program, "GameLoadingUI"));
    EXPECT_EQ(program.Device().CallCount("glimwick_showVideoAd"), 1u);
}

TEST(ChannelProgram, HandOffsReachTheDevelopmentServerAndStayUnanswered) {
    // The server is declared before the program, so it is destroyed after it, and its host and
    // certificate file are known when the options are filled.
    devserver::DevServer server({.transport = devserver::Transport::Wss});
    support::ProgramOptions options;
    options.settings["ServerHost"] = server.Host();
    options.settings["TlsCaFile"] = server.CaFile();
    support::ProgramHarness program(options);
    // The answer has to be in place before Boot(), because the login reads the referrer while the
    // program starts.
    program.Device().SetAnswer("glimwick_getAdWords", std::string("utm_source=friend"));
    program.Boot();
    program.StepWhenQuiet([&] { return server.Quiet(); });
    // The limit of 1200 frames turns a login that does not finish into a failed assertion below
    // instead of an endless loop.
    for (int frame = 0; frame < 1200 && !AppGlobal::IsGameStart; ++frame)
        program.StepFrames(1);
    ASSERT_TRUE(AppGlobal::IsGameStart);

    // The login reported the install referrer, which the accepted send cleared.
    ASSERT_EQ(server.Received("C2S_adwords").size(), 1u);
    EXPECT_EQ(server.Received("C2S_adwords")[0]["data"], (Json{{"referrer", "utm_source=friend"}}));
    EXPECT_EQ(program.Device().CallCount("glimwick_clearAdWords"), 1u);

    ChannelMgr& channel = ChannelMgr::Instance();
    channel.SendAdEvent("video", "click", "INDEX_REWARD");
    channel.SendPush("daily", "Come back", "Glimwick", 1, 9, 30, 86400);
    channel.SendClearPush(std::vector<std::string>{"daily"});
    channel.Share("C0DE", true);
    server.Push(Json{{"type", "S2C_push"}, {"data", {{"type", "daily"}}}});
    program.StepFrames(3);

    ASSERT_EQ(server.Received("C2S_ad_event").size(), 1u);
    // The third argument of SendAdEvent fills both "id" and "name", the second becomes "event",
    // and the manager adds "sdk" itself.
    EXPECT_EQ(server.Received("C2S_ad_event")[0]["data"], (Json{{"sdk", "Dravent"},
                                                                {"type", "video"},
                                                                {"id", "INDEX_REWARD"},
                                                                {"name", "INDEX_REWARD"},
                                                                {"event", "click"}}));
    ASSERT_EQ(server.Received("C2S_push").size(), 1u);
    EXPECT_EQ(server.Received("C2S_push")[0]["data"]["interval"], 86400);
    EXPECT_EQ(server.Received("C2S_clear_push").size(), 1u);
    std::vector<std::string> unanswered;
    for (const auto& message : server.Recorded())
        unanswered.push_back(message.type);
    // Other messages may be recorded as well, so each type is looked for rather than comparing the
    // whole list.
    for (const char* type : {"C2S_adwords", "C2S_ad_event", "C2S_push", "C2S_clear_push"})
        EXPECT_NE(std::find(unanswered.begin(), unanswered.end(), type), unanswered.end()) << type;
    EXPECT_TRUE(program.Logged("[ChannelMgr]响应推送回调 msg: "));

    // The share carries the server's links after the configured text.
    const auto shares = program.Device().CallsTo("glimwick_share");
    ASSERT_EQ(shares.size(), 1u);
    // The device call carries a single text argument that is itself JSON. std::get throws if the
    // argument holds another type.
    const Json share = Json::parse(std::get<std::string>(shares[0].at(0)));
    const std::string text =
        "I am earning rewards in glimwick! Join me with my invite code C0DE and we both get coins.";
    EXPECT_EQ(share["whatsapp"], text + "https://glimwick.invalid/invite/whatsapp/C0DE");
    EXPECT_EQ(share["more"], text + "https://glimwick.invalid/invite/C0DE");

    // A sign-in from the sign-in window fills the personal record, sends it and closes the window.
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::C_OpenLoginUI);
    program.StepFrames(1);
    ASSERT_TRUE(IsOpen(program, "LoginUI"));
    Channel::Current->googleLogin();
    // The sign-in answer arrives some frames later; ten frames are the limit, and the check after
    // the loop fails if the window is still open.
    for (int frame = 0; frame < 10 && IsOpen(program, "LoginUI"); ++frame)
        program.StepFrames(1);
    EXPECT_FALSE(IsOpen(program, "LoginUI"));
    program.StepFrames(1);  // waits until the server has read what the last frame sent
    ASSERT_EQ(server.Received("C2S_set_personal").size(), 2u) << "the push token, then the sign-in";
    const Json personal = server.Received("C2S_set_personal")[1]["data"];
    EXPECT_EQ(personal["nick"], "Simulated Player");
    EXPECT_EQ(personal["email"], "player@simulated.invalid");
    EXPECT_EQ(personal["firebase_token"], "simulated-push-token");
    const auto info = ModuleMgr::Instance().GetModel<InfoModel>("InfoModel");
    // Both the model and its personal record are pointers, so they are tested before the nickname
    // is read through them.
    ASSERT_TRUE(info && info->infoData.personal);
    EXPECT_EQ(info->infoData.personal->nick, "Simulated Player");
    EXPECT_FALSE(program.Logged("simulated-google-token"));
}

}  // namespace
