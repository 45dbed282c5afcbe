// Messages by name: the engine's delivery to a named object's components, and the Android side's road to it.
#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SendMessage.h"
#include "platform/native/SendMessage.h"
#include "platform/native/SimulatedDevice.h"
#include "tests/support/LogCapture.h"

namespace {

class Receiver : public engine::Behaviour {
public:
    void onText(const std::string& text) { heard.push_back("text:" + text); }
    // Takes no parameter, so the value sent along with the message is dropped.
    void onPing() { heard.push_back("ping"); }
    std::vector<std::string> heard;
};

// Has no message registered, so it shows that a component without a receiver is passed over and
// not counted.
class Deaf : public engine::Behaviour {};

class SendMessageTest : public ::testing::Test {
protected:
    SendMessageTest() {
        engine::Debug::SetConsoleOutput(false);
        // Emptied before each test, because the tests search the captured log for a text and could
        // otherwise find one from an earlier test.
        engine::Debug::ClearCaptured();
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{});
        engine::MessageReceivers::Register<Receiver>("onText", &Receiver::onText);
        engine::MessageReceivers::Register<Receiver>("onPing", &Receiver::onPing);
        target = engine::GameObject::Create("[Target]");
        target->AddComponent<Deaf>();
        first = target->AddComponent<Receiver>();
        second = target->AddComponent<Receiver>();
    }
    ~SendMessageTest() override {
        // The engine is taken down by hand while console output is still off; left to the member's
        // own destructor, it would go only after output is back on.
        engine.reset();
        engine::Debug::SetConsoleOutput(true);
    }

    std::unique_ptr<engine::Engine> engine;
    engine::GameObject* target = nullptr;
    Receiver* first = nullptr;
    Receiver* second = nullptr;
};

TEST_F(SendMessageTest, EveryComponentThatReceivesTheNameIsCalled) {
    // The result is the number of components called: three sit on the object and two of them
    // receive the name.
    EXPECT_EQ(engine::SendMessage(target, "onText", "hello"), 2);
    EXPECT_EQ(engine::SendMessage(target, "onPing", "ignored"), 2);
    EXPECT_EQ(first->heard, (std::vector<std::string>{"text:hello", "ping"}));
    EXPECT_EQ(second->heard, first->heard);
}

TEST_F(SendMessageTest, AMessageNobodyReceivesIsAnError) {
    EXPECT_EQ(engine::SendMessage(target, "onNothing", "x"), 0);
    EXPECT_TRUE(support::CapturedContains("SendMessage onNothing has no receiver!"));
    EXPECT_EQ(engine::SendMessage(nullptr, "onText", "x"), 0);
}

TEST_F(SendMessageTest, TheAndroidSidesMessagesWaitForTheMainThreadsNextTurn) {
    // The call only queues the message. The object is looked up and its components are called in
    // the next Tick, so a wrong object name is also reported there and not to the sender.
    native::SendMessage("[Target]", "onText", "later");
    EXPECT_TRUE(first->heard.empty());
    engine->Tick(0.02f);
    EXPECT_EQ(first->heard, std::vector<std::string>{"text:later"});

    native::SendMessage("[Missing]", "onText", "x");
    engine->Tick(0.02f);
    EXPECT_TRUE(support::CapturedContains("SendMessage: object [Missing] not found!"));
}

TEST_F(SendMessageTest, TheDeviceSendsAndRecordsCallbacks) {
    auto device = native::SimulatedDevice::Connect({.apiPrefix = "p", .callbackObject = "[Target]"});
    device->SendCallback("onText", "from device");
    device->Invoke("p_showVideoAd", {std::string("INDEX_REWARD")}, native::JavaKind::Void);
    engine->Tick(0.02f);
    // One callback sent by hand plus three that the ad call sends by itself. The second record is
    // the ad's opening and the fourth carries the argument the ad was shown with.
    ASSERT_EQ(device->SentCallbacks().size(), 4u);
    EXPECT_EQ(device->SentCallbacks()[1].method, "onVideoAdOpen");
    EXPECT_EQ(device->SentCallbacks()[3].value, "INDEX_REWARD");
    // The callbacks of the ad reach the same object, but Receiver has no method for them, so only
    // the text is heard.
    EXPECT_EQ(first->heard, std::vector<std::string>{"text:from device"});
    native::SimulatedDevice::Disconnect();
}

}  // namespace
