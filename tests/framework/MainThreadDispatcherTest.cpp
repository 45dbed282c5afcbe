/*
 * Drives the main-thread message queue through a live engine: a test adds listeners, posts with
 * Dispatch, then steps one frame, and the listeners run inside that step. Listeners made by the
 * fixture write their names into one shared list, so comparing that list shows who ran, how often
 * and in what order. The last two tests post from several threads at once, and check where a
 * sibling dispatcher sits in the object tree and what remains once its object is destroyed.
 */
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/app/AppObjConst.h"
#include "framework/dispatcher/ChannelDispatcher.h"
#include "framework/dispatcher/MainThreadDispatcher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Exceptions.h"

namespace {

using OnEvent = MainThreadDispatcher::OnEvent;
using Calls = std::vector<std::string>;

constexpr MainThreadMsgId kFocus = MainThreadMsg::App_Focus_True;
constexpr MainThreadMsgId kPause = MainThreadMsg::App_Pause_False;

// A fresh engine per test: the dispatcher's object goes with it, so every test starts without one.
class MainThreadDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        dataDir = std::filesystem::temp_directory_path() /
                  ("glimwick-mainthread-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        engine::EngineOptions options;
        options.dataDir = dataDir.string();
        engineInstance = std::make_unique<engine::Engine>(options);
    }
    void TearDown() override {
        engineInstance.reset();
        std::filesystem::remove_all(dataDir);
    }

    // Dereferences without a check, so call it only between SetUp and TearDown, while an engine
    // exists.
    static MainThreadDispatcher& D() { return *MainThreadDispatcher::Instance(); }
    void Frame() { engineInstance->Tick(1.0f / 60); }

    // Records the name before running then, so a listener that throws still shows up in calls.
    // Several tests pass a then that captures their locals by reference, so it must not run after
    // the test body has returned.
    OnEvent Listener(const std::string& name, std::function<void(const std::any&)> then = nullptr) {
        return OnEvent::Lambda(this, [this, name, then](const std::any& p) {
            calls.push_back(name);
            if (then)
                then(p);
        });
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engineInstance;
    Calls calls;
};

TEST_F(MainThreadDispatcherTest, PostsAreDeliveredInPostingOrderInTheNextFrameStep) {
    D().AddListener(kFocus, Listener("focus"));
    D().AddListener(kPause, Listener("pause"));
    D().Dispatch(kPause, false);
    D().Dispatch(kFocus, true);
    EXPECT_TRUE(calls.empty());

    Frame();
    // Pause comes first because it was posted first, although the focus listener was added first.
    EXPECT_EQ(calls, (Calls{"pause", "focus"}));
    EXPECT_EQ(D().QueuedCount(), 0u);
    Frame();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MainThreadDispatcherTest, ListenersAreTestedAtPostingAndAgainAtDelivery) {
    // No listener when posted: lost, even though one is added before the next frame.
    D().Dispatch(kFocus, true);
    D().AddListener(kFocus, Listener("late"));
    // The only listener is gone by the next frame: delivered to nobody.
    OnEvent removed = Listener("removed");
    D().AddListener(kPause, removed);
    D().Dispatch(kPause, false);
    D().RemoveListener(kPause, removed);

    Frame();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(engine::Debug::CapturedLines().empty());
}

TEST_F(MainThreadDispatcherTest, ListenerPostingItsIdAgainIsDeliveredTwiceInTheSameStep) {
    int depth = 0;
    // The first delivery sees depth 0 and posts again, the second sees 1 and stops. Without this
    // guard each delivery would post another message, and since the step also takes messages
    // posted while it runs, it would not come to an end.
    D().AddListener(kFocus, Listener("focus", [&](const std::any&) {
                        if (depth++ == 0)
                            D().Dispatch(kFocus, true);
                    }));
    D().Dispatch(kFocus, true);
    Frame();
    EXPECT_EQ(calls, (Calls{"focus", "focus"}));
}

TEST_F(MainThreadDispatcherTest, ClearDropsQueuedMessagesAndListeners) {
    D().AddListener(kFocus, Listener("focus"));
    D().Dispatch(kFocus, true);
    D().Clear();
    Frame();
    // A listener that survived Clear would hear this second message even though the first was
    // dropped.
    D().Dispatch(kFocus, true);
    Frame();
    EXPECT_TRUE(calls.empty());

    D().AddListener(kFocus, Listener("after clear"));
    D().Dispatch(kFocus, true);
    Frame();
    EXPECT_EQ(calls, (Calls{"after clear"}));
}

TEST_F(MainThreadDispatcherTest, DeliveryFollowsTheSynchronousRules) {
    D().AddOnceListener(kFocus, Listener("once"));
    D().AddListener(kFocus, Listener("a"));
    D().AddListener(kFocus, Listener("b", [](const std::any&) { throw runtime::InvalidOperationException("boom"); }));
    D().AddPriorityListener(kFocus, Listener("priority"));
    D().Dispatch(kFocus, true);
    D().Dispatch(kFocus, true);
    Frame();
    // Two messages give 4 + 3 calls. The priority listener goes first though it was added last;
    // the once listener goes last though it was added first, and is gone by the second message.
    // The throw in b does not keep once from running.
    EXPECT_EQ(calls, (Calls{"priority", "a", "b", "once", "priority", "a", "b"}));
    EXPECT_EQ(engine::Debug::CapturedLines(),
              (std::vector<std::string>{"InvalidOperationException: boom", "InvalidOperationException: boom"}));
}

TEST_F(MainThreadDispatcherTest, LoneListenersErrorLeavesTheStepAndTheRestWaitsForTheNextFrame) {
    bool fail = true;
    D().AddListener(kFocus, Listener("focus", [&](const std::any&) {
                        if (fail)
                            throw runtime::InvalidOperationException("boom");
                    }));
    D().AddListener(kPause, Listener("pause"));
    D().Dispatch(kFocus, true);
    D().Dispatch(kPause, false);

    Frame();
    EXPECT_EQ(calls, (Calls{"focus"}));
    // Two messages were posted and the failing one had already left the queue, so only pause
    // remains. The failed message is not tried again: the next frame adds no second "focus".
    EXPECT_EQ(D().QueuedCount(), 1u);

    fail = false;
    Frame();
    EXPECT_EQ(calls, (Calls{"focus", "pause"}));
}

TEST_F(MainThreadDispatcherTest, PostsFromOtherThreadsAreAllDeliveredOnTheMainThreadInEachPostersOrder) {
    constexpr int kThreads = 4, kPosts = 500;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> received(kThreads);
    bool offMainThread = false;
    // This first D() call runs on the main thread before a poster starts, so the threads find the
    // dispatcher already made.
    D().AddListener(kFocus, OnEvent::Lambda(this, [&](const std::any& p) {
                        // The code packs poster and position: poster 2 at i = 37 posts 2 * 500 +
                        // 37 = 1037, which unpacks to 1037 / 500 = 2 and 1037 % 500 = 37.
                        const int code = std::any_cast<int>(p);
                        received[static_cast<size_t>(code / kPosts)].push_back(code % kPosts);
                        offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
                        // A listener may post while others post: the lock is not held while it runs.
                        if (code % 100 == 0)
                            D().Dispatch(kPause, code);
                    }));
    std::atomic<int> pauses = 0;
    D().AddListener(kPause, OnEvent::Lambda(this, [&](const std::any&) { ++pauses; }));

    std::atomic<int> finished = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop goes on changing it; the rest is captured by reference, so
        // the threads must be joined before these locals go.
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i)
                D().Dispatch(kFocus, t * kPosts + i);
            // Counted after the poster's last Dispatch, so once the loop below sees 4, all 2000
            // messages have been posted.
            ++finished;
        });
    }
    // Listeners of other ids come and go on the main thread while the posters test for listeners.
    OnEvent churn = Listener("churn");
    while (finished < kThreads) {
        D().AddListener(MainThreadMsg::BASE, churn);
        Frame();
        D().RemoveListener(MainThreadMsg::BASE, churn);
    }
    for (auto& poster : posters)
        poster.join();
    // Picks up messages posted after the loop's last frame step.
    Frame();

    EXPECT_FALSE(offMainThread);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(received[static_cast<size_t>(t)].size(), static_cast<size_t>(kPosts)) << "poster " << t;
        for (int i = 0; i < kPosts; ++i)
            ASSERT_EQ(received[static_cast<size_t>(t)][static_cast<size_t>(i)], i);
    }
    // Codes run from 0 to 1999, and 20 of them divide by 100.
    EXPECT_EQ(pauses, kThreads * kPosts / 100);
}

TEST_F(MainThreadDispatcherTest, LivesUnderTheDispatcherRootAndForgetsItsQueueWhenDestroyed) {
    engine::GameObject* singletons = engine::GameObject::Create(AppObjConst::EngineSingletonGoName);
    // Set before the first Instance(), since the dispatcher root is expected beneath this object.
    AppObjConst::EngineSingletonGo = singletons;
    ChannelDispatcher* channel = ChannelDispatcher::Instance();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->gameObject()->name(), "ChannelDispatcher");
    ASSERT_NE(channel->gameObject()->parent(), nullptr);
    EXPECT_EQ(channel->gameObject()->parent()->name(), "[Dispatcher]");
    EXPECT_EQ(channel->gameObject()->parent()->parent(), singletons);

    int heard = 0;
    channel->AddListener(ChannelRawMsg::ShareSuccess,
                         ChannelDispatcher::OnEvent::Lambda(this, [&](const std::any&) { ++heard; }));
    channel->Dispatch(ChannelRawMsg::ShareSuccess, true);
    // The message is still queued here; destroying the object must lose both it and the listener.
    engine::Destroy(channel->gameObject());
    Frame();

    ChannelDispatcher* fresh = ChannelDispatcher::Instance();
    ASSERT_NE(fresh, nullptr);
    // Nobody listens on the new instance, so this post is dropped at once and QueuedCount stays 0.
    fresh->Dispatch(ChannelRawMsg::ShareSuccess, true);
    Frame();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(fresh->QueuedCount(), 0u);
}

}  // namespace
