/*
 * Gives a test a running engine, a connected device and a clean log, and leaves installing a
 * Channel to the test. The test then names the ids it wants through Listen, lets the device call
 * back, and steps Frames so that the messages travel to the delivered list. Nothing arrives
 * without frames, and ids that were not listened to leave no trace. Teardown also restores the
 * static settings, which would otherwise carry over into the next test.
 */
#pragma once
// An engine that believes it runs on Android, with the simulated device as its Android side and the
// product's method prefix, plus a recorder of what reaches ChannelDispatcher.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "channel/AndroidChannelCBApi.h"
#include "channel/Channel.h"
#include "framework/app/AppConst.h"
#include "framework/dispatcher/ChannelDispatcher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/native/SimulatedDevice.h"
#include "services/version/AppInfoConst.h"
#include "tests/support/LogCapture.h"

namespace channel_test {

struct Delivered {
    uint32_t id;
    std::any payload;
};

class ChannelTest : public ::testing::Test {
protected:
    explicit ChannelTest(engine::RuntimePlatform platform = engine::RuntimePlatform::Android) {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        engine::EngineOptions options;
        options.platform = platform;
        engine = std::make_unique<engine::Engine>(options);
        // The same prefix is given to the device below; the two must agree for calls to find their
        // methods.
        AndroidChannelCBApi::ApiPrefix = "glimwick";
        device = native::SimulatedDevice::Connect({.apiPrefix = "glimwick",
                                                   .language = "pt-BR",
                                                   .packageName = "com.quorvel.glimwick",
                                                   .callbackObject = "[Channel]"});
    }
    // The channel and the device are released while the engine still exists, and the engine goes
    // before the statics are restored.
    ~ChannelTest() override {
        Channel::Dispose();
        native::SimulatedDevice::Disconnect();
        engine.reset();
        AppConst::IsDebugVersion = true;
        AppInfoConst::ChannelType = ChannelType::LocalDebug;
        Channel::CurrType = ChannelType::LocalDebug;
        engine::Debug::SetConsoleOutput(true);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine->Tick(0.02f);
    }

    // Records every delivery of the ids on ChannelDispatcher.
    void Listen(std::initializer_list<uint32_t> ids) {
        for (uint32_t id : ids) {
            ChannelDispatcher::Instance()->AddListener(
                ChannelMsgId(id), ChannelDispatcher::OnEvent::Lambda(this, [this, id](const std::any& payload) {
                    // The id is captured by value for each listener, because the payload does not
                    // say which id it came with.
                    delivered.push_back({id, payload});
                }));
        }
    }

    static bool Logged(const std::string& part) { return support::CapturedContains(part); }

    std::vector<Delivered> delivered;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<native::SimulatedDevice> device;
};

}  // namespace channel_test
