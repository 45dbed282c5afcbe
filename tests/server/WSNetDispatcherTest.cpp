// The server-message dispatcher: batches per frame, delivery order, one-shot handlers, handlers that change the
// lists they are called from, guarded handlers and the delivery log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "channel/Channel.h"
#include "framework/dispatcher/DispatcherMgr.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "server/net/WSNetDispatcher.h"
#include "tests/support/LogCapture.h"

namespace {

using Tavorin::BaseS2CJsonProto;
using ::testing::ElementsAre;
using MsgPtr = std::shared_ptr<BaseS2CJsonProto>;

// Builds a message as if it had been received: the type selects the listeners, and the raw text
// doubles as the mark by which tests recognise it. A non-empty err makes it a refused request.
MsgPtr Msg(const std::string& type, const std::string& raw = "{}", const std::string& err = "") {
    auto msg = std::make_shared<BaseS2CJsonProto>();
    msg->type = type;
    msg->err = err;
    msg->SetJson(raw);
    return msg;
}

// A handler owner whose reaction is set per test.
struct Handler {
    std::string name;
    // Not owned and not checked for null, so it must be set before the first delivery. Handlers of
    // one test share the list, which makes the order between them visible.
    std::vector<std::string>* calls = nullptr;
    std::function<void(const MsgPtr&)> react;
    void On(const MsgPtr& msg) {
        // Recorded before react runs, so a call counts even when the reaction throws or removes
        // the handler.
        calls->push_back(name + ":" + msg->GetJson());
        if (react)
            react(msg);
    }
    // Binds this object's address, so a handler must not move while registered. Events made by
    // separate calls for one handler compare equal, which is how RemoveListener finds the
    // registration.
    OnProtoMsgEvent Event() { return OnProtoMsgEvent::Bind<&Handler::On>(this); }
};

class WSNetDispatcherTest : public ::testing::Test {
protected:
    WSNetDispatcherTest() {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        // The engine exists before the dispatcher is fetched, since its Tick is what drives the
        // deliveries in the first test.
        theEngine = std::make_unique<engine::Engine>(engine::EngineOptions{});
        ignore = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"S2C_heartbeat"});
        net = WSNetDispatcher::Instance();
        // At most ten messages per frame step, and the types in the ignore list stay out of the
        // delivery log.
        net->Init(10, ignore);
    }
    ~WSNetDispatcherTest() override {
        // Done in the body, so the engine is gone while the handlers and the call list still
        // exist. The channel type goes back because the log test changes it.
        theEngine.reset();
        Channel::CurrType = ChannelType::LocalDebug;
        engine::Debug::SetConsoleOutput(true);
    }

    // Each handler has its own allocation, so the returned reference and the bound events stay
    // valid when the vector grows.
    Handler& Make(const std::string& name) {
        handlers.push_back(std::make_unique<Handler>());
        handlers.back()->name = name;
        handlers.back()->calls = &calls;
        return *handlers.back();
    }

    std::unique_ptr<engine::Engine> theEngine;
    std::shared_ptr<std::vector<std::string>> ignore;
    WSNetDispatcher* net = nullptr;
    std::vector<std::unique_ptr<Handler>> handlers;
    std::vector<std::string> calls;
};

TEST_F(WSNetDispatcherTest, HandsOutTenMessagesPerFrameInArrivalOrder) {
    Handler& h = Make("h");
    net->AddListener("S2C_info", h.Event());
    std::vector<std::string> expected;
    for (int i = 0; i < 25; ++i) {
        net->Dispatch(Msg("S2C_info", std::to_string(i)));
        expected.push_back("h:" + std::to_string(i));
    }
    EXPECT_TRUE(calls.empty());  // nothing before the frame step
    // With 25 messages queued the steps hand out 10, 10 and 5. The fourth finds the queue empty
    // and adds nothing.
    for (size_t frame : {10u, 20u, 25u, 25u}) {
        theEngine->Tick(0.02f);
        ASSERT_EQ(calls.size(), frame);
    }
    EXPECT_EQ(calls, expected);
}

TEST_F(WSNetDispatcherTest, PriorityThenNormalThenOneShotWhichHearsOnlyTheFirst) {
    // Registered in the order o, n, d, d, p but heard as p, n, d, d, o: the kind of registration
    // comes first, then the order of adding within a kind.
    Handler &p = Make("p"), &n = Make("n"), &o = Make("o"), &dup = Make("d");
    net->AddOnceListener("S2C_reward", o.Event());
    net->AddListener("S2C_reward", n.Event());
    net->AddListener("S2C_reward", dup.Event());
    net->AddListener("S2C_reward", dup.Event());  // added twice: called twice
    net->AddPriorityListener("S2C_reward", p.Event());
    net->Dispatch(Msg("S2C_reward", "1"));
    net->Dispatch(Msg("S2C_reward", "2"));
    // One step covers both messages, so the one-shot handler must already be gone when the second
    // message of the same batch comes.
    net->Update();
    EXPECT_THAT(calls, ElementsAre("p:1", "n:1", "d:1", "d:1", "o:1", "p:2", "n:2", "d:2", "d:2"));

    calls.clear();
    net->RemoveListener("S2C_reward", dup.Event());  // the first equal one only
    // Removing from a type without listeners has no effect.
    net->RemoveListener("S2C_unknown", dup.Event());
    net->Dispatch(Msg("S2C_reward", "3"));
    net->Update();
    EXPECT_THAT(calls, ElementsAre("p:3", "n:3", "d:3"));
}

TEST_F(WSNetDispatcherTest, HandlersChangingTheirOwnListDuringADelivery) {
    struct Case {
        std::string name;
        // Runs after a and b were added as normal listeners in that order, so a case that wants
        // fewer removes them first.
        std::function<void(Handler& a, Handler& b)> setUp;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"removes itself",
         [this](Handler& a, Handler&) {
             // b must still hear message 1: walking the live list by index would skip it once a
             // has left its place.
             a.react = [this, &a](const MsgPtr&) { net->RemoveListener("S2C_x", a.Event()); };
         },
         {"a:1", "b:1", "b:2"}},
        {"removes and re-adds itself",
         [this](Handler& a, Handler&) {
             // The new registration goes to the end. It is not called again for the running
             // message, and for message 2 b comes before a.
             a.react = [this, &a](const MsgPtr&) {
                 net->RemoveListener("S2C_x", a.Event());
                 net->AddListener("S2C_x", a.Event());
             };
         },
         {"a:1", "b:1", "b:2", "a:2"}},
        {"removes its neighbour",
         [this](Handler& a, Handler& b) {
             // b hears message 1 although a has just removed it: a delivery goes over the list as
             // it stood at its start. The removal shows from message 2 on.
             a.react = [this, &b](const MsgPtr&) { net->RemoveListener("S2C_x", b.Event()); };
         },
         {"a:1", "b:1", "a:2"}},
        {"lone handler removes itself",
         [this](Handler& a, Handler& b) {
             net->RemoveListener("S2C_x", b.Event());
             // The list becomes empty in the middle of its own delivery.
             a.react = [this, &a](const MsgPtr&) { net->RemoveListener("S2C_x", a.Event()); };
         },
         {"a:1"}},
        {"one-shot adds a one-shot of its type",
         [this](Handler& a, Handler& b) {
             net->RemoveListener("S2C_x", a.Event());
             net->RemoveListener("S2C_x", b.Event());
             net->AddOnceListener("S2C_x", a.Event());
             // b is added while the one-shot list of this type is being delivered and goes away
             // with it, so it hears neither message 1 nor message 2.
             a.react = [this, &b](const MsgPtr&) { net->AddOnceListener("S2C_x", b.Event()); };
         },
         {"a:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // Drops the registrations of the former case. Its handlers stay in the fixture's vector
        // but are no longer called.
        net->Clear();
        Handler &a = Make("a"), &b = Make("b");
        net->AddListener("S2C_x", a.Event());
        net->AddListener("S2C_x", b.Event());
        c.setUp(a, b);
        net->Dispatch(Msg("S2C_x", "1"));
        net->Update();
        net->Dispatch(Msg("S2C_x", "2"));
        net->Update();
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(WSNetDispatcherTest, AThrowingHandlerIsLoggedAndTheBatchGoesOn) {
    Handler &lone = Make("lone"), &other = Make("other"), &odd = Make("odd");
    lone.react = [](const MsgPtr&) { throw std::runtime_error("broken handler"); };
    // An int does not derive from std::exception, so a catch for that type alone would let it
    // through.
    odd.react = [](const MsgPtr&) { throw 42; };
    net->AddListener("S2C_a", lone.Event());
    net->AddListener("S2C_b", odd.Event());
    // Registered behind the throwing handler, to show that the rest of the list is still served.
    net->AddListener("S2C_b", other.Event());
    for (const char* type : {"S2C_a", "S2C_b", "S2C_a"})
        net->Dispatch(Msg(type, type));
    net->Update();
    EXPECT_THAT(calls, ElementsAre("lone:S2C_a", "odd:S2C_b", "other:S2C_b", "lone:S2C_a"));
    // One error for each throw: two from lone, which hears S2C_a twice, and one from odd.
    EXPECT_EQ(support::ErrorLines().size(), 3u);
    EXPECT_TRUE(support::CapturedContains("broken handler"));
    EXPECT_EQ(net->QueuedCount(), 0u);
}

TEST_F(WSNetDispatcherTest, DeliveryLogShowsErrorsSkipsIgnoredTypesAndMasksSecrets) {
    Handler& h = Make("h");
    net->AddListener("S2C_info", h.Event());
    net->Dispatch(Msg("S2C_info", R"({"type":"S2C_info","err":"NO","data":{}})", "NO"));
    // This type is in the ignore list, so the message leaves no line in the log. It has no
    // listener either, which is why only two calls are counted below.
    net->Dispatch(Msg("S2C_heartbeat", R"({"type":"S2C_heartbeat"})"));
    net->Dispatch(Msg("S2C_info", R"({"type":"S2C_info","data":{"personal":{"email":"a@b.c"}}})"));
    net->Update();
    EXPECT_EQ(calls.size(), 2u);  // the refused request reaches its handler too
    EXPECT_THAT(support::ErrorLines(), ElementsAre("[WSNetDispatcher]DispatchResponse: S2C_info Error: NO\n"
                                                   R"({"type":"S2C_info","err":"NO","data":{}})"));
    const auto lines = support::CapturedLinesOf(engine::LogType::Log);
    // Only the value of the address is masked; the keys and the rest of the text stay readable.
    EXPECT_THAT(lines, ElementsAre("[WSNetDispatcher]DispatchResponse: S2C_info\n"
                                   R"({"type":"S2C_info","data":{"personal":{"email":"***"}}})"));

    engine::Debug::ClearCaptured();
    // On this channel type even a message with an error writes nothing.
    Channel::CurrType = ChannelType::NetRelease;
    net->Dispatch(Msg("S2C_info", "{}", "NO"));
    net->Update();
    EXPECT_TRUE(engine::Debug::Captured().empty());
}

TEST_F(WSNetDispatcherTest, ClearingEmptiesQueueAndTables) {
    Handler& h = Make("h");
    net->AddListener("S2C_x", h.Event());
    net->AddPriorityListener("S2C_x", h.Event());
    net->AddOnceListener("S2C_x", h.Event());
    net->Dispatch(Msg("S2C_x"));
    // The dispatcher is reached through the common manager, which must empty the queue and the
    // normal, priority and one-shot tables alike.
    DispatcherMgr::Instance().ClearAllDispatcher();
    EXPECT_EQ(net->QueuedCount(), 0u);
    // A fresh message is needed to test the tables, since the first one was already dropped with
    // the queue.
    net->Dispatch(Msg("S2C_x"));
    net->Update();
    EXPECT_TRUE(calls.empty());

    // Registered again first: with empty tables, silence would say nothing about the queue.
    net->AddListener("S2C_x", h.Event());
    net->Dispatch(Msg("S2C_x"));
    net->ClearProtoMsg();
    net->Update();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(support::CapturedContains("[WSNetDispatcher]ClearProtoMsg"));
}

// Handlers that add, remove and dispatch at random from inside deliveries. Every frame step ends, every
// message is delivered once and in order (seen by a handler nobody removes), a one-shot registration is heard at
// most once, and no step hands out more than ten messages.
TEST_F(WSNetDispatcherTest, RandomizedChangesFromInsideHandlers) {
    // Each run differs. The trace prints the seed on failure, and putting that number here replays
    // the run.
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const std::vector<std::string> types = {"S2C_a", "S2C_b", "S2C_c"};

    std::vector<int> seen;
    int perStep = 0;
    // Registered for all three types and never removed, since the random operations take only pool
    // handlers away. So it sees each message exactly once, whatever the others do.
    struct Observer {
        std::vector<int>* seen;
        int* perStep;
        void On(const MsgPtr& msg) {
            // The raw text has to be a number, which is why messages here carry their id as text.
            seen->push_back(std::stoi(msg->GetJson()));
            ++*perStep;
        }
    } observer{&seen, &perStep};
    for (const auto& type : types)
        net->AddPriorityListener(type, OnProtoMsgEvent::Bind<&Observer::On>(&observer));

    // The id of the next message, and also the count of messages dispatched so far.
    int nextId = 0;
    // Probes are only ever registered as one-shot handlers: each registration may be heard at most once.
    struct Probe {
        int adds = 0;
        int heard = 0;
        void On(const MsgPtr&) { ++heard; }
    };
    // Sized once and never grown, as the events bind the addresses of its elements.
    std::vector<Probe> probes(4);
    std::vector<std::unique_ptr<Handler>> pool;
    // The pool handlers need somewhere to record their calls, but these are not checked.
    std::vector<std::string> sink;
    for (int i = 0; i < 6; ++i) {
        pool.push_back(std::make_unique<Handler>());
        pool.back()->name = std::to_string(i);
        pool.back()->calls = &sink;
    }
    // Outside deliveries any handler may be added or removed; inside them, handlers only remove, re-add the
    // handler they removed, add one-shot probes and dispatch, so the lists stay bounded.
    std::function<void(int)> randomOp = [&](int depth) {
        Handler& target = *pool[random() % pool.size()];
        Probe& probe = probes[random() % probes.size()];
        const std::string& type = types[random() % types.size()];
        const int op = static_cast<int>(random() % 8);
        switch (op) {
            case 0:
            case 1:
            case 2:
                if (depth == 0) {
                    if (op == 0)
                        net->AddListener(type, target.Event());
                    else if (op == 1)
                        net->AddPriorityListener(type, target.Event());
                    else
                        net->AddOnceListener(type, target.Event());
                } else {
                    // Removing first keeps the number of registrations the same, or brings it from
                    // zero to one; it cannot pile up.
                    net->RemoveListener(type, target.Event());
                    net->AddListener(type, target.Event());
                }
                break;
            case 3:
                net->RemoveListener(type, target.Event());
                break;
            case 4:
                net->RemovePriorityListener(type, target.Event());
                break;
            case 5:
                net->AddOnceListener(type, OnProtoMsgEvent::Bind<&Probe::On>(&probe));
                ++probe.adds;
                break;
            // The limit of 4000 ends the chain of messages that answer messages; without it the
            // final drain might not end. At depth 0 this case does nothing, as the loop dispatches
            // by itself.
            case 6:
                // Bounded, so that the queue drains.
                if (depth > 0 && net->QueuedCount() < 40 && nextId < 4000)
                    net->Dispatch(Msg(type, std::to_string(nextId++)));
                break;
            // Thrown only inside a delivery, where the dispatcher catches it. At depth 0 it would
            // end the test.
            default:
                if (depth > 0)
                    throw std::runtime_error("handler failure");
        }
    };
    for (auto& h : pool)
        h->react = [&](const MsgPtr&) { randomOp(1); };
    for (int step = 0; step < 300; ++step) {
        for (int k = 0; k < 4; ++k)
            randomOp(0);
        // Gives each step at least one message, so that reactions run at all.
        net->Dispatch(Msg(types[random() % types.size()], std::to_string(nextId++)));
        perStep = 0;
        net->Update();
        ASSERT_LE(perStep, 10);
        for (const Probe& probe : probes)
            ASSERT_LE(probe.heard, probe.adds);
    }
    // At most 4000 messages come from handlers and 300 from the loop, so about 430 steps are
    // enough. The guard turns a queue that never drains into a failed assertion instead of an
    // endless loop.
    for (int guard = 0; net->QueuedCount() > 0 && guard < 10000; ++guard)
        net->Update();
    ASSERT_EQ(net->QueuedCount(), 0u);
    // Equal counts, together with the order below, rule out lost and repeated messages, including
    // those dispatched from inside handlers.
    ASSERT_EQ(static_cast<int>(seen.size()), nextId);
    for (int i = 0; i < nextId; ++i)
        ASSERT_EQ(seen[static_cast<size_t>(i)], i);
}

}  // namespace
