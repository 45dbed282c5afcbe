/*
 * Exercises a queue that worker code fills with handlers and the main thread drains by calling
 * Poll. Post adds work for the current or coming poll, PostNextFrame holds it for a later turn,
 * and timers on the executor's asio context complete in the same polls. The tests record what ran
 * in a list, so that both the order and the poll in which each handler ran can be compared.
 */
#include "platform/engine/MainThreadExecutor.h"

#include <gtest/gtest.h>

#include <boost/asio/steady_timer.hpp>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"

namespace engine {
namespace {

TEST(MainThreadExecutorTest, HandlersRunInPostingOrderOnlyInsidePoll) {
    MainThreadExecutor executor;
    std::vector<std::string> ran;
    executor.Post([&] { ran.push_back("a"); });
    executor.Post([&] { ran.push_back("b"); });
    EXPECT_TRUE(ran.empty());
    executor.Poll();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    executor.Poll();
    EXPECT_EQ(ran.size(), 2u);
}

TEST(MainThreadExecutorTest, WorkPostedFromAnotherThreadRunsOnThePollingThread) {
    MainThreadExecutor executor;
    std::thread::id ranOn;
    // Joining first guarantees that the handler is queued before Poll, so one poll is enough.
    std::thread worker([&] { executor.Post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    executor.Poll();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(MainThreadExecutorTest, ALaterTurnIsTheNextPoll) {
    MainThreadExecutor executor;
    std::vector<std::string> ran;
    int frames = 0;
    // A std::function, captured by reference, lets the handler post itself again. It does so for
    // frames 0 to 2 and stops at 3.
    std::function<void()> everyFrame = [&] {
        ran.push_back("tick " + std::to_string(frames));
        if (frames < 3)
            executor.PostNextFrame(everyFrame);
    };
    executor.PostNextFrame(everyFrame);
    executor.Post([&] {
        ran.push_back("post inside poll");
        executor.Post([&] { ran.push_back("nested post, same poll"); });
    });
    for (frames = 0; frames < 4; ++frames) {
        executor.Poll();
        ran.push_back("end of poll " + std::to_string(frames));
    }
    // "tick 0" was handed over first yet runs after the earlier Post, and the nested post still
    // fits into poll 0. Each later tick waits for its own poll, so a handler that re-posts itself
    // cannot keep one poll busy forever.
    EXPECT_EQ(ran, (std::vector<std::string>{"post inside poll", "tick 0", "nested post, same poll", "end of poll 0",
                                             "tick 1", "end of poll 1", "tick 2", "end of poll 2", "tick 3",
                                             "end of poll 3"}));
}

TEST(MainThreadExecutorTest, AThrowingHandlerIsLoggedAndTheRestStillRun) {
    Debug::SetConsoleOutput(false);
    Debug::ClearCaptured();
    MainThreadExecutor executor;
    bool after = false;
    executor.Post([] { throw std::runtime_error("handler fault"); });
    executor.Post([&] { after = true; });
    EXPECT_NO_THROW(executor.Poll());
    EXPECT_TRUE(after);
    // The logged type name carries no namespace.
    EXPECT_EQ(Debug::CapturedLines(), (std::vector<std::string>{"runtime_error: handler fault"}));
    Debug::SetConsoleOutput(true);
}

TEST(MainThreadExecutorTest, TimersOnTheContextCompleteInAPoll) {
    MainThreadExecutor executor;
    // The expiry is already reached, so the test need not sleep.
    boost::asio::steady_timer timer(executor.Context(), std::chrono::steady_clock::now());
    bool fired = false;
    timer.async_wait([&](const boost::system::error_code& ec) { fired = !ec; });
    // The context never runs out of work, so polling an idle executor keeps it usable.
    executor.Poll();
    // The bound ends the test with a failure if the timer never fires.
    for (int i = 0; i < 100 && !fired; ++i)
        executor.Poll();
    EXPECT_TRUE(fired);
    executor.Post([&] { fired = false; });
    executor.Poll();
    EXPECT_FALSE(fired);
}

}  // namespace
}  // namespace engine
