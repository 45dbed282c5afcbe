// The booted program runs the connection manager with the 91 message types, keeps heartbeats out of the log, and
// a controller's server listener hears its messages until quitting clears the dispatcher.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/dispatcher/DispatcherMgr.h"
#include "framework/mgr/GlobalMgr.h"
#include "framework/module/BaseCtrl.h"
#include "server/WSNetMgr.h"
#include "server/net/WSNetDispatcher.h"
#include "server/proto/S2CProtos.h"
#include "tests/support/ProgramHarness.h"

namespace {

// A listener that a controller registers by message name counts what the dispatcher brings it. The
// message is sent once as raw JSON text and once as a ready object, so a count of 2 shows that
// both ways in lead to the same listener. Booting comes before the singletons are used, and
// delivery is checked only after frames have been stepped.
class HeartbeatCtrl : public BaseCtrl {
public:
    int heard = 0;
    void DeclareListeners(Listeners& on) override { on.Server<&HeartbeatCtrl::OnHeartbeat>("S2C_heartbeat"); }
    void OnHeartbeat(const std::shared_ptr<Tavorin::BaseS2CJsonProto>&) { ++heard; }
};

TEST(WSNetProgramTest, TheBootedProgramRunsTheManagerWithEveryTypeAndNoHeartbeatLog) {
    auto program = std::make_unique<support::ProgramHarness>();
    program->Boot();
    WSNetMgr& mgr = WSNetMgr::Instance();
    const auto managers = GlobalMgr::Instance().AllMgr();
    EXPECT_NE(std::find(managers.begin(), managers.end(), &mgr), managers.end());
    // 48 and 43 add up to the 91 types, so registering one more type changes one of these counts.
    EXPECT_EQ(mgr.protoC2STypeDict.Count(), 48u);
    EXPECT_EQ(mgr.protoS2CTypeDict.Count(), 43u);

    auto ctrl = BaseCtrl::Create<HeartbeatCtrl>();
    ASSERT_EQ(ctrl->wsNetDispatcher, WSNetDispatcher::Instance());
    // A temporary owns the string, so the pointer passed here is valid only until this statement
    // ends.
    mgr.ReceiveProtoMsg(std::make_unique<std::string>(R"({"type":"S2C_heartbeat","data":{"time":5}})").get());
    mgr.ClientSimulationSendServerMsg(std::make_shared<S2C_heartbeat>());
    program->StepFrames(2);
    EXPECT_EQ(ctrl->heard, 2);
    EXPECT_FALSE(program->Logged("S2C_heartbeat"));

    DispatcherMgr::Instance().ClearAllDispatcher();
    mgr.ClientSimulationSendServerMsg(std::make_shared<S2C_heartbeat>());
    // Steps as many frames as the first delivery got, so an unchanged count means the listener is
    // gone, not that the message is still waiting.
    program->StepFrames(2);
    EXPECT_EQ(ctrl->heard, 2);
    ctrl->Dispose();
    program.reset();
    WSNetMgr::Instance().Dispose();
}

}  // namespace
