#pragma once
// The whole program logged in to the development server and past the game start, with helpers that post window
// messages, find open windows and push server messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/msg/CtrlMsg.h"
#include "tests/support/ProgramHarness.h"
#include "tools/devserver/DevServer.h"
#include "ui/mgr/UIMgr.h"

namespace support {

class DevServerProgramTest : public ::testing::Test {
protected:
    // Boots against a fresh development server whose operation configuration has `conf` merged in, and steps to
    // the game start. A second boot first ends the program and the server before.
    void Boot(const Json& conf = Json::object()) {
        program.reset();
        server.reset();
        started = false;
        server = std::make_unique<devserver::DevServer>();
        Json merged = server->OperationConfig();
        merged.merge_patch(conf);
        server->SetOperationConfig(merged);
        ProgramOptions options;
        options.settings["ServerHost"] = server->Host();
        options.settings["TlsCaFile"] = server->CaFile();
        program = std::make_unique<ProgramHarness>(options);
        program->Boot();
        program->StepWhenQuiet([this] { return server->Quiet(); });
        CtrlDispatcher::Instance().AddListener(
            CtrlMsg::Game_Start, CtrlDispatcher::OnEvent::Lambda(this, [this](const std::any&) { started = true; }));
        ASSERT_TRUE(StepUntil([this] { return started; })) << "no game start";
    }
    void TearDown() override { program.reset(); }

    bool StepUntil(const std::function<bool()>& done, double seconds = 20) {
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame)
            program->StepFrames(1);
        return done();
    }
    // Pushes a server message and steps until `read` tells that the program has read it: the link's quiet state
    // covers only what the program writes, so a push may take more than a frame to arrive.
    void Push(const Json& message, const std::function<bool()>& read) {
        server->Push(message);
        EXPECT_TRUE(StepUntil(read)) << "the program never read " << message.dump();
    }

    void Send(UICtrlMsgId id, const std::any& arg = {}) { UICtrlDispatcher::Instance().Dispatch(id, arg); }
    void Send(CtrlMsgId id, const std::any& arg = {}) { CtrlDispatcher::Instance().Dispatch(id, arg); }

    // The open windows of that name.
    int32_t OpenCount(const std::string& uiName) const {
        int32_t count = 0;
        for (const auto& [layer, names] : program->OpenWindows())
            count += static_cast<int32_t>(std::count(names.begin(), names.end(), uiName));
        return count;
    }
    template <typename T>
    std::shared_ptr<T> Open(const std::string& uiName) const {
        for (const auto& window : UIMgr::Instance()->existDynamicUIs) {
            if (window->uiName == uiName)
                return std::dynamic_pointer_cast<T>(window);
        }
        return nullptr;
    }

    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<ProgramHarness> program;
    bool started = false;
};

}  // namespace support
