// The booted program's own connection manager against the development server, over both transports: the
// program's frames and records are understood, and with the quiet-link step an answer always arrives at the same
// frame after its request, however fast the machine is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "framework/app/AppGlobal.h"
#include "framework/module/BaseCtrl.h"
#include "framework/module/ModuleMgr.h"
#include "server/NetConst.h"
#include "server/WSNetMgr.h"
#include "server/net/WSNetDispatcher.h"
#include "server/proto/C2SProtos.h"
#include "server/proto/S2CProtos.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProgramHarness.h"
#include "tools/devserver/DevServer.h"

namespace {

using devserver::DevServer;
using devserver::Transport;
using ::testing::IsEmpty;

class ReplyListener : public BaseCtrl {
public:
    std::shared_ptr<S2C_reg_login> login;
    int beats = 0;
    void OnInit() override {}
    void OnDispose() override {}
    void AddListener() override {}
    void RemoveListener() override {}
    void AddServerListener() override {
        WSNetDispatcher::Instance()->AddListener("S2C_reg_login", OnProtoMsgEvent::Bind<&ReplyListener::OnLogin>(this));
        WSNetDispatcher::Instance()->AddListener("S2C_heartbeat", OnProtoMsgEvent::Bind<&ReplyListener::OnBeat>(this));
    }
    void RemoveServerListener() override {
        if (!WSNetDispatcher::HasInstance())
            return;
        WSNetDispatcher::Instance()->RemoveListener("S2C_reg_login",
                                                    OnProtoMsgEvent::Bind<&ReplyListener::OnLogin>(this));
        WSNetDispatcher::Instance()->RemoveListener("S2C_heartbeat",
                                                    OnProtoMsgEvent::Bind<&ReplyListener::OnBeat>(this));
    }
    void OnLogin(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) {
        login = std::dynamic_pointer_cast<S2C_reg_login>(msg);
    }
    void OnBeat(const std::shared_ptr<Tavorin::BaseS2CJsonProto>&) { ++beats; }
};

class DevServerProgram : public ::testing::TestWithParam<Transport> {};

TEST_P(DevServerProgram, LogsInAndHearsEachAnswerAtAFixedFrame) {
    DevServer server({.transport = GetParam()});
    support::ProgramOptions options;
    options.settings["TlsCaFile"] = server.CaFile();
    auto program = std::make_unique<support::ProgramHarness>(options);
    program->Boot();
    // The manager on its own: the login and heartbeat controllers would connect and beat by themselves.
    for (const char* name : {"LoginCtrl", "HeartBeatCtrl"}) {
        if (const auto ctrl = ModuleMgr::Instance().GetCtrl(name))
            ctrl->Dispose();
    }
    program->StepWhenQuiet([&] { return server.Quiet(); });
    NetConst::WebSocketUrl = server.Url();
    auto listener = BaseCtrl::Create<ReplyListener>();
    WSNetMgr& mgr = WSNetMgr::Instance();

    ASSERT_TRUE(mgr.Connect([&mgr] {
        C2S_reg_login login;
        login.data.crypt_info = std::make_shared<CryptInfo>();
        login.data.extra_fields = {"invite"};
        login.data.game_settings = true;
        mgr.ImmediateSend(login);
    }));
    for (int frame = 0; frame < 600 && !listener->login; ++frame)
        program->StepFrames(1);
    ASSERT_TRUE(listener->login);
    EXPECT_EQ(listener->login->err, "");
    ASSERT_TRUE(listener->login->data.extra_fields);
    EXPECT_TRUE(listener->login->data.extra_fields->invite);
    EXPECT_FALSE(listener->login->data.uid.empty());
    EXPECT_EQ(server.Received("C2S_reg_login").size(), 1u);
    EXPECT_EQ(server.Received("C2S_reg_login")[0]["data"]["game_settings"], true);

    AppGlobal::IsLoginSucceed = true;
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(C2S_heartbeat().Send());
        int frames = 0;
        while (listener->beats < round && frames < 20) {
            program->StepFrames(1);
            ++frames;
        }
        // Written in the next frame, read in the one after, handed to listeners in the third.
        EXPECT_EQ(frames, 3);
    }
    listener->Dispose();
    program.reset();
    WSNetMgr::Instance().Dispose();
}

// The whole start as a player has it, up to the game start and a while at the main scene: nothing on the way is
// an error (a missing resource, a refused message, a failed step).
TEST_P(DevServerProgram, ABootedStartToTheMainSceneLogsNoError) {
    DevServer server({.transport = GetParam()});
    support::ProgramOptions options;
    options.settings["ServerHost"] = server.Host();
    options.settings["TlsCaFile"] = server.CaFile();
    auto program = std::make_unique<support::ProgramHarness>(options);
    program->Boot();
    program->StepWhenQuiet([&] { return server.Quiet(); });
    if (GetParam() == Transport::Ws)
        NetConst::WebSocketUrl = server.Url();
    for (int frame = 0; frame < 1200 && !AppGlobal::IsGameStart; ++frame)
        program->StepFrames(1);
    ASSERT_TRUE(AppGlobal::IsGameStart);
    program->StepSeconds(10);
    EXPECT_THAT(support::ErrorLines(), IsEmpty());
    program.reset();
    NetConst::WebSocketUrl.clear();
}

INSTANTIATE_TEST_SUITE_P(Transports, DevServerProgram, ::testing::Values(Transport::Ws, Transport::Wss),
                         [](const auto& info) { return info.param == Transport::Ws ? "ws" : "wss"; });

}  // namespace
