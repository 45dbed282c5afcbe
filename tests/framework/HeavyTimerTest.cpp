/*
 * Steps a timer component through fixed quarter-second frames and compares firing times, handler
 * counts and time left with exact values. An add or a removal is a request that takes effect at
 * the timer's next step, so the tests tick once before they expect a task to run or a key to be
 * gone. Handlers write into locals of the test by reference, and those locals are what the checks
 * read. The later tests let handlers change the table while it is being stepped, first in a
 * scripted order and then at random.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "MgrTestSupport.h"
#include "framework/timer/HeavyTimer.h"
#include "platform/engine/Time.h"

namespace {

using engine::LogType;

// Quarter-second frames keep game time exact in binary.
constexpr float kFrame = 0.25f;

class HeavyTimerTest : public mgr_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        timer = engine::GameObject::Create("Heavy")->AddComponent<HeavyTimer>();
        Tick(kFrame);  // started: the timer steps from the next frame on
    }

    // Frames until `fired` changes, at most `limit`; the game time of the firing frame.
    float TickUntil(const int& fired, int limit = 64) {
        // Comparing with the count at entry, not with zero, lets a test wait for a later firing
        // too. If nothing fires, the loop gives up after 64 frames, 16 s of game time, and the
        // returned time then fails the caller's comparison.
        const int before = fired;
        for (int i = 0; i < limit && fired == before; ++i)
            Tick(kFrame);
        return engine::Time::GameTime();
    }

    HeavyTimer* timer = nullptr;
};

TEST_F(HeavyTimerTest, OneShotFiresOnceAtItsDurationCountedFromTheAdd) {
    int fired = 0;
    const float added = engine::Time::GameTime();
    ASSERT_TRUE(timer->AddTimer("a", 1.0f, [&] { ++fired; }));
    // A waiting task does not count as running, although its duration is already being measured
    // from the add: the first step comes at 0.25 s and the firing at 1.0 s, on the fourth frame.
    EXPECT_FALSE(timer->IsRunning("a"));
    EXPECT_FALSE(timer->RemoveTimer("a"));  // not running before the next step
    EXPECT_EQ(TickUntil(fired) - added, 1.0f);
    Tick(kFrame, 8);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->IsRunning("a"));
}

TEST_F(HeavyTimerTest, SameFrameAddAndRemoveOrders) {
    struct Case {
        const char* name;
        bool removeFirst;
    } cases[] = {{"remove then add: the new one runs", true}, {"add then remove: the new one runs", false}};
    for (const Case& c : cases) {
        int oldFired = 0, newFired = 0;
        ASSERT_TRUE(timer->AddTimer("k", 0.5f, [&] { ++oldFired; }));
        // This step moves the old task from waiting to running, so that the removal below has
        // something to act on.
        Tick(kFrame);
        ASSERT_TRUE(timer->IsRunning("k"));
        if (c.removeFirst) {
            EXPECT_TRUE(timer->RemoveTimer("k"));
            timer->AddTimer("k", 0.5f, [&] { ++newFired; });
        } else {
            timer->AddTimer("k", 0.5f, [&] { ++newFired; });
            // The removal succeeds because the old task is still running under this key. It does
            // not reach the new one, which is waiting, so both orders end the same way.
            EXPECT_TRUE(timer->RemoveTimer("k"));
        }
        // Six frames are 1.5 s, enough for either 0.5 s task to fire and for a second, unwanted
        // firing to show. The key is then free for the next case.
        Tick(kFrame, 6);
        EXPECT_EQ(oldFired, 0) << c.name;
        EXPECT_EQ(newFired, 1) << c.name;
    }
}

TEST_F(HeavyTimerTest, PauseIsCreditedOnResumeWhileTimeLeftKeepsFalling) {
    int fired = 0;
    const float added = engine::Time::GameTime();
    timer->AddTimer("p", 1.0f, [&] { ++fired; });
    Tick(kFrame);  // running; 0.25 s gone
    timer->BreakTimer("p");
    const float leftAtBreak = timer->GetTimerLeft("p");
    Tick(kFrame, 4);  // paused for 1 s: past its duration, but it does not fire
    EXPECT_EQ(fired, 0);
    // A break stops the firing but not the countdown that GetTimerLeft reports, so the value read
    // during a pause is not the time that will remain after the resume.
    EXPECT_LT(timer->GetTimerLeft("p"), leftAtBreak);
    timer->ResumeTimer("p");
    // 0.25 s ran before the break, 1 s was paused and 0.75 s remained, so the firing comes 2.0 s
    // after the add.
    EXPECT_EQ(TickUntil(fired) - added, 2.0f);  // duration + pause
}

TEST_F(HeavyTimerTest, RepeatCountsFromItsLastFiring) {
    std::vector<float> times;
    timer->AddRepeatTimer("r", 0.5f, [&] { times.push_back(engine::Time::GameTime()); });
    // Reading the time after the add gives the same value as before it, since no frame lies
    // between them.
    const float added = engine::Time::GameTime();
    Tick(kFrame, 8);
    // Eight frames are 2 s, so a 0.5 s repeat fires at 0.5, 1.0, 1.5 and 2.0 s.
    ASSERT_EQ(times.size(), 4u);
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_EQ(times[i] - added, 0.5f * static_cast<float>(i + 1));
}

TEST_F(HeavyTimerTest, DurationZeroAndEmptyKeys) {
    int fired = 0;
    std::vector<std::any> got;
    // With no time to wait, the handler runs inside AddTimer itself. False here means that nothing
    // was put in the table, not that the handler was skipped.
    EXPECT_FALSE(timer->AddTimer("n", 0, [&] { ++fired; }));
    EXPECT_EQ(fired, 1);
    // A negative duration is treated like zero, and the argument list still reaches the handler.
    EXPECT_FALSE(timer->AddTimer("n", -1, [&](const std::vector<std::any>& a) { got = a; }, {std::any(7)}));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(got[0]), 7);
    // A repeat without a positive period is refused: its handler does not run even once, and an
    // error is logged.
    EXPECT_FALSE(timer->AddRepeatTimer("r", 0, [&] { ++fired; }));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Lines(LogType::Error),
              std::vector<std::string>{"[HeavyTimer]Add Repeat Timer Error: Time is Not Greater Than Zero"});
    EXPECT_FALSE(timer->AddTimer("", 1, [&] { ++fired; }));
    Tick(kFrame);
    EXPECT_FALSE(timer->IsRunning("n"));
    EXPECT_FALSE(timer->IsRunning("r"));
}

TEST_F(HeavyTimerTest, PrefixOperationsInTableOrder) {
    int fired = 0;
    timer->AddTimer("lvl_b", 2.0f, [&] { ++fired; });
    timer->AddTimer("lvl_a", 1.0f, [&] { ++fired; });
    timer->AddTimer("other", 3.0f, [&] { ++fired; });
    EXPECT_EQ(timer->GetTimerLeftWithPrefix("lvl"), 0);  // still waiting
    Tick(kFrame);
    EXPECT_EQ(timer->GetTimerLeftWithPrefix("lvl"), 1.75f);  // lvl_b: first in insertion order
    EXPECT_EQ(timer->GetTimerLeftWithPrefix("none"), 0);
    // A replacing task goes to the end of the table.
    timer->AddTimer("lvl_b", 2.0f, [&] { ++fired; });
    Tick(kFrame);
    // lvl_a has used two frames of its 1.0 s. The new lvl_b would have reported 1.75, so the value
    // tells which task was found.
    EXPECT_EQ(timer->GetTimerLeftWithPrefix("lvl"), 0.5f);  // lvl_a now comes first
    timer->BreakTimerWithPrefix("lvl");
    // Twelve more frames bring the total to 3.5 s, past the 3.0 s of "other" and past both broken
    // tasks' durations.
    Tick(kFrame, 12);
    EXPECT_EQ(fired, 1);  // only "other"
    timer->ClearTimerWithPrefix("lvl");
    Tick(kFrame);
    EXPECT_FALSE(timer->IsRunning("lvl_a"));
    EXPECT_FALSE(timer->IsRunning("lvl_b"));
}

// Handlers that remove and re-add themselves, remove a neighbour or clear everything: each task runs at most once
// per pass and every pass ends.
TEST_F(HeavyTimerTest, HandlersChangingTheTableDuringAStep) {
    std::vector<std::string> runs;
    timer->AddRepeatTimer("self", 0.25f, [&] {
        runs.push_back("self");
        timer->RemoveTimer("self");
        // The replacement is added during the pass at 0.25 s and is due at 0.5 s, so it first runs
        // in the next frame, not later in this one.
        timer->AddRepeatTimer("self", 0.25f, [&] { runs.push_back("self again"); });
    });
    timer->AddRepeatTimer("killer", 0.25f, [&] {
        runs.push_back("killer");
        timer->RemoveTimer("victim");
    });
    timer->AddRepeatTimer("victim", 0.25f, [&] { runs.push_back("victim"); });
    Tick(kFrame);                                                             // all three start, due at once
    EXPECT_EQ(runs, (std::vector<std::string>{"self", "killer", "victim"}));  // removals wait for the next step
    runs.clear();
    Tick(kFrame);
    // "victim" is gone; "self" was replaced by its new task, which goes to the end of the table.
    EXPECT_EQ(runs, (std::vector<std::string>{"killer", "self again"}));
    runs.clear();
    timer->AddRepeatTimer("clear", 0.25f, [&] {
        runs.push_back("clear");
        timer->ClearAll();
    });
    Tick(kFrame);
    // The first of these frames runs "clear", and the second is the step that carries out its
    // ClearAll.
    Tick(kFrame);
    EXPECT_EQ(runs.back(), "clear");
    runs.clear();
    Tick(kFrame, 4);
    EXPECT_TRUE(runs.empty());
}

TEST_F(HeavyTimerTest, RandomizedOperationsFromHandlers) {
    const unsigned seed = std::random_device{}();
    // The seed differs from run to run, so a failure prints it; putting that number in place of
    // the random one repeats the sequence.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "p_a", "p_b"};
    std::map<std::string, int> runsThisFrame;
    int immediate = 0;
    // Declared before it is assigned because act and handlerFor need each other. Handlers hold it
    // by reference and call whatever it contains when they fire.
    std::function<void(const std::string&)> act;
    // The name is captured by value: callers pass `other`, a local of act that is gone by the time
    // the handler fires.
    auto handlerFor = [&](const std::string& name) { return [&, name] { act(name); }; };
    act = [&](const std::string& name) {
        ++runsThisFrame[name];
        const std::string other = names[rng() % names.size()];
        switch (rng() % 8) {
            case 0:
                timer->RemoveTimer(other);
                break;
            case 1:
                timer->AddTimer(other, 0.25f * static_cast<float>(1 + rng() % 3), handlerFor(other));
                break;
            case 2:
                timer->AddRepeatTimer(other, 0.25f * static_cast<float>(1 + rng() % 3), handlerFor(other));
                break;
            case 3:
                timer->BreakTimer(other);
                break;
            case 4:
                timer->ResumeTimerWithPrefix("p_");
                break;
            case 5:
                timer->ClearTimerWithPrefix("p_");
                break;
            case 6:
                if (rng() % 10 == 0)
                    timer->ClearAll();
                break;
            default:
                // Case 7 uses a handler that only counts. It does not call act, so the nested run
                // can neither recurse nor add to runsThisFrame.
                timer->AddTimer(other, 0, [&] { ++immediate; });
                break;  // runs at once, nested
        }
    };
    for (const std::string& n : names)
        timer->AddRepeatTimer(n, 0.25f, handlerFor(n));
    for (int frame = 0; frame < 200; ++frame) {
        runsThisFrame.clear();
        Tick(kFrame);
        // Counting by key also catches a replacement that runs in the same frame as the task it
        // replaced.
        for (const auto& [name, runs] : runsThisFrame)
            ASSERT_LE(runs, 1) << name << " in frame " << frame;
        // Removals, breaks and ClearAll can leave nothing to fire, so the table is refilled at
        // frames 0, 20, 40 and so on, which replaces whatever still runs under these keys.
        if (frame % 20 == 0) {
            for (const std::string& n : names)
                timer->AddRepeatTimer(n, 0.25f, handlerFor(n));
        }
    }
    EXPECT_GT(immediate, 0);
}

}  // namespace
