/*
 * Drives the two timer components in frames of chosen length and checks when callbacks run, which
 * entries stay listed and what gets logged. The fixture puts a Timer and a SimpleTimer on one
 * object; a test adds entries, advances game time with Tick and reads counters that the callbacks
 * raised through captured references. Expected values therefore come from adding up frame lengths
 * and comparing the sum with an entry's due time. The closing tests leave that object aside and
 * reach their timers through TimerMgr and TimerUtil, where Init has to come before the timers are
 * asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MgrTestSupport.h"
#include "framework/timer/SimpleTimer.h"
#include "framework/timer/Timer.h"
#include "framework/timer/TimerInfo.h"
#include "framework/timer/TimerMgr.h"
#include "framework/timer/TimerUtil.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace {

using engine::LogType;

// Frames of a quarter second keep game time exact in binary.
constexpr float kFrame = 0.25f;

class TimerTest : public mgr_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = engine::GameObject::Create("Timers");
        timer = host->AddComponent<Timer>();
        simple = host->AddComponent<SimpleTimer>();
    }

    // Plain pointers that the fixture does not delete; one test ends the Timer's life through the
    // component's own Destroy.
    engine::GameObject* host = nullptr;
    Timer* timer = nullptr;
    SimpleTimer* simple = nullptr;
};

// Entries made at game time 0 and stepped for two seconds of quarter-second frames.
TEST_F(TimerTest, FiringCountsOfOneShotRepeatAndLoopEntries) {
    // With an interval of 0.5 the due times within two seconds are 0.5, 1.0, 1.5 and 2.0. A count
    // of 3 is used up at 1.5 and its entry leaves the list, while a count of 9 and the endless
    // loop reach 4 firings and stay listed.
    struct Case {
        const char* name;
        int32_t repeatCount;
        float interval;
        int expectedFires;
        bool keptAtEnd;
    } cases[] = {
        {"one-shot", 1, 0.5f, 1, false},
        {"repeat 3", 3, 0.5f, 3, false},
        {"repeat 9", 9, 0.5f, 4, true},
        {"loop", Timer::INFINITE_LOOP, 0.5f, 4, true},
        {"one-shot, interval 0", 1, 0.0f, 1, false},
        {"repeat 3, interval 0", 3, 0.0f, 1, false},
        {"loop, interval 0", Timer::INFINITE_LOOP, 0.0f, 1, false},
        {"loop, negative interval", Timer::INFINITE_LOOP, -1.0f, 1, false},
    };
    // Sized before the first entry is made, because an entry may already fire, and index into this
    // vector, while it is being added.
    std::vector<int> fires(std::size(cases), 0);
    std::vector<std::shared_ptr<TimerInfo>> entries;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The index is captured by value: later firings happen in Tick, after the loop variable is
        // gone.
        auto count = [&fires, i](TimerInfo&) { ++fires[i]; };
        // A count of 1 goes through AddTimer and the other counts through AddRepeatTimer, so the
        // table covers both ways in.
        entries.push_back(cases[i].repeatCount == 1
                              ? timer->AddTimer(cases[i].interval, count)
                              : timer->AddRepeatTimer(cases[i].repeatCount, cases[i].interval, count));
        // An entry with an interval of 0 or less fires inside the call.
        if (cases[i].interval <= 0) {
            EXPECT_EQ(fires[i], 1) << cases[i].name;
        }
    }
    Tick(kFrame, 8);
    // The expected counts hold only if 8 frames of 0.25 really brought game time to 2.0, so the
    // test stops here otherwise.
    ASSERT_FLOAT_EQ(engine::Time::GameTime(), 2.0f);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(fires[i], cases[i].expectedFires);
        // An entry that fired inside the call and was never kept is still returned as an object,
        // not as null.
        ASSERT_NE(entries[i], nullptr);
        // The test's own shared pointers keep finished entries alive, so a finished entry can
        // still be looked for by identity.
        const bool kept =
            std::find(timer->TimerInfos().begin(), timer->TimerInfos().end(), entries[i]) != timer->TimerInfos().end();
        EXPECT_EQ(kept, cases[i].keptAtEnd);
    }
}

TEST_F(TimerTest, ACountOfZeroAddsNothingAndCountsBelowMinusOneAreRefused) {
    int fired = 0;
    auto count = [&fired](TimerInfo&) { ++fired; };
    timer->AddRepeatTimer(0, 0.5f, count);
    timer->AddRepeatTimer(-2, 0.5f, count);
    // The count is judged before the interval: an interval of 0 would otherwise fire inside the
    // call. This call accounts for the second of the two warnings; the count of -2 gives an error
    // instead.
    timer->AddRepeatTimer(0, 0.0f, count);
    Tick(kFrame, 8);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer->TimerInfos().empty());
    EXPECT_EQ(Lines(LogType::Warning),
              (std::vector<std::string>{"[Timer]AddTimer repeatCount is 0, the timer is not added",
                                        "[Timer]AddTimer repeatCount is 0, the timer is not added"}));
    EXPECT_EQ(Lines(LogType::Error),
              std::vector<std::string>{"[Timer]AddTimer repeatCount -2 is invalid, the timer is not added"});
}

TEST_F(TimerTest, ALateFrameFiresOnceAndTheNextDueTimeCountsFromIt) {
    std::vector<float> firedAt;
    // The first frame jumps from 0 to 2.0, past the due times 0.5, 1.0 and 1.5, yet the loop fires
    // once. The next due time is 2.0 + 0.5 = 2.5, so the frame at 2.25 is silent and the one at
    // 2.5 fires.
    timer->AddLoopTimer(0.5f, [&firedAt](TimerInfo&) { firedAt.push_back(engine::Time::GameTime()); });
    Tick(2.0f);
    Tick(kFrame);
    Tick(kFrame);
    EXPECT_EQ(firedAt, (std::vector<float>{2.0f, 2.5f}));
}

TEST_F(TimerTest, TimersStandStillWhileTheTimeScaleIsZero) {
    int fired = 0, simpleFired = 0;
    timer->AddLoopTimer(0.5f, [&fired](TimerInfo&) { ++fired; });
    simple->AddTimer(0.5f, SimpleTimer::Action::Lambda(this, [&simpleFired] { ++simpleFired; }));
    // At scale 0 the 20 frames add nothing to game time, so both entries are still a whole 0.5
    // away when the scale returns to 1, and two frames of 0.25 bring them due.
    engine::Time::SetTimeScale(0);
    Tick(kFrame, 20);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(simpleFired, 0);
    engine::Time::SetTimeScale(1);
    Tick(kFrame, 2);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(simpleFired, 1);
}

// Entries due in one step: what an earlier callback does to a later entry of that step.
TEST_F(TimerTest, AnEntryRemovedOrPausedByAnEarlierCallbackDoesNotFireInThatStep) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table capture nothing and are handed the
        // timer and the later entry.
        void (*act)(Timer&, TimerInfo& later);
        int laterFiresNow;
    } cases[] = {
        {"RemoveTimer", [](Timer& t, TimerInfo& later) { t.RemoveTimer(&later); }, 0},
        {"TimerInfo.Dispose", [](Timer&, TimerInfo& later) { later.Dispose(); }, 0},
        {"SetActive(false)", [](Timer&, TimerInfo& later) { later.SetActive(false); }, 0},
        {"ClearAll", [](Timer& t, TimerInfo&) { t.ClearAll(); }, 0},
        {"nothing", [](Timer&, TimerInfo&) {}, 1},
    };
    // The last row is the control: left alone, the second entry does fire in this step, so the
    // zeros of the other rows come from what the first callback did.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A paused entry stays listed, and its callback refers to a counter of the previous round,
        // so the list is emptied before each case.
        timer->ClearAll();
        int laterFired = 0;
        std::shared_ptr<TimerInfo> later;
        // later is still null when this lambda is made. It is captured by reference and filled by
        // the next statement, before Tick runs the lambda. Both entries are due at the same time
        // and the one added first fires first.
        timer->AddTimer(0.25f, [&](TimerInfo&) { c.act(*timer, *later); });
        later = timer->AddTimer(0.25f, [&laterFired](TimerInfo&) { ++laterFired; });
        Tick(kFrame);
        EXPECT_EQ(laterFired, c.laterFiresNow);
    }
}

TEST_F(TimerTest, APausedEntryStaysAndFiresOneFullIntervalAfterResuming) {
    int fired = 0;
    auto entry = timer->AddLoopTimer(0.5f, [&fired](TimerInfo&) { ++fired; });
    // The pause covers the due times 0.5, 1.0, 1.5 and 2.0. None of them is made up afterwards,
    // since resuming starts a fresh interval at the current game time.
    entry->SetActive(false);
    Tick(kFrame, 8);  // t = 2.0
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(timer->TimerInfos().size(), 1u);
    entry->SetActive(true);  // due at 2.5
    Tick(kFrame);
    EXPECT_EQ(fired, 0);
    Tick(kFrame);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, ACallbackErrorEndsTheStepAndTheRestFireNextFrame) {
    std::vector<std::string> calls;
    // The exception leaves the step before the second entry is reached, which stays listed and
    // fires one frame late. The throwing entry has used up its only firing all the same: it is not
    // called again and the list ends empty.
    timer->AddTimer(0.25f, [&calls](TimerInfo&) {
        calls.push_back("first");
        throw runtime::InvalidOperationException("boom");
    });
    timer->AddTimer(0.25f, [&calls](TimerInfo&) { calls.push_back("second"); });
    Tick(kFrame);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    Tick(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(timer->TimerInfos().empty());
}

TEST_F(TimerTest, AnEntryOfADestroyedTimerDisposesQuietly) {
    // The shared pointer lets the entry outlive its component. Its timer handle then yields null,
    // and Dispose has to cope without an owner.
    auto entry = timer->AddLoopTimer(0.5f, [](TimerInfo&) {});
    EXPECT_EQ(entry->timer.Get(), timer);
    timer->Destroy();
    Tick(kFrame);
    EXPECT_EQ(entry->timer.Get(), nullptr);
    entry->Dispose();
}

TEST_F(TimerTest, SimpleTimerKeepsOneEntryPerActionWithTheLatestDueTime) {
    int fired = 0;
    auto action = SimpleTimer::Action::Lambda(this, [&fired] { ++fired; });
    simple->AddTimer(0.25f, action);
    // Adding the same action again moves its due time from 0.25 to 0.75 instead of making a second
    // entry, so the frames at 0.25 and 0.5 fire nothing.
    simple->AddTimer(0.75f, action);
    EXPECT_EQ(simple->Count(), 1);
    Tick(kFrame, 2);
    EXPECT_EQ(fired, 0);
    Tick(kFrame);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(simple->Count(), 0);

    // A delay of 0 runs the action inside the call and leaves no entry: the counter goes from 1 to
    // 2 without a Tick.
    simple->AddTimer(0, action);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(simple->Count(), 0);
}

// Two actions due in the same frame: what the first does to the second.
TEST_F(TimerTest, SimpleTimerActionChangedByAnEarlierActionOfTheFrame) {
    struct Case {
        const char* name;
        bool rearm;
        int secondFiresNow;
        int secondFiresLater;
    } cases[] = {
        {"re-armed for later keeps its new due time", true, 0, 1},
        {"removed does not run", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simple->ClearAll();
        int secondFired = 0;
        SimpleTimer::Action second = SimpleTimer::Action::Lambda(this, [&secondFired] { ++secondFired; });
        SimpleTimer::Action first = SimpleTimer::Action::Lambda(this, [&] {
            if (c.rearm) {
                // Counted from the start of the case, this runs at 0.25 and moves the second
                // action to 0.75. It is skipped in the current frame and runs at the end of the
                // two frames that follow.
                simple->AddTimer(0.5f, second);
            } else {
                simple->RemoveTimer(second);
            }
        });
        simple->AddTimer(0.25f, first);
        simple->AddTimer(0.25f, second);
        Tick(kFrame);
        EXPECT_EQ(secondFired, c.secondFiresNow);
        Tick(kFrame, 2);
        EXPECT_EQ(secondFired, c.secondFiresLater);
    }
}

TEST_F(TimerTest, ASimpleActionThatReArmsItselfStaysArmed) {
    int fired = 0;
    // Declared before it is assigned because its own lambda names it; the capture by reference
    // sees the finished action once the lambda runs.
    SimpleTimer::Action self;
    self = SimpleTimer::Action::Lambda(this, [&] {
        ++fired;
        simple->AddTimer(0.25f, self);
    });
    simple->AddTimer(0.25f, self);
    // The firings fall at 0.25, 0.5, 0.75 and 1.0, each arming the next. Since an action has one
    // entry at most, clearing it after the call instead of before would wipe out the new arming.
    Tick(kFrame, 4);
    EXPECT_EQ(fired, 4);
    EXPECT_TRUE(simple->Contains(self));
}

class TimerMgrTest : public mgr_test::EngineFixture {};

TEST_F(TimerMgrTest, InitMakesTheThreeRootsAndTheGlobalTimers) {
    TimerMgr* mgr = TimerMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    mgr->Init();
    for (engine::GameObject* root : {mgr->SimpleTimersRoot(), mgr->TimersRoot(), mgr->HeavyTimersRoot()}) {
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->parent(), mgr->gameObject());
    }
    EXPECT_EQ(mgr->SimpleTimersRoot()->name(), "SimpleTimers");
    EXPECT_EQ(mgr->TimersRoot()->name(), "Timers");
    EXPECT_EQ(mgr->HeavyTimersRoot()->name(), "HeavyTimers");
    EXPECT_EQ(TimerUtil::GlobalTimer()->gameObject(), mgr->TimersRoot());
    EXPECT_EQ(TimerUtil::GlobalSimpleTimer()->gameObject(), mgr->SimpleTimersRoot());

    int fired = 0;
    // The timer on the manager's root is stepped by the same frames as one on an ordinary object,
    // with no set-up beyond Init.
    TimerUtil::GlobalTimer()->AddTimer(0.25f, [&fired](TimerInfo&) { ++fired; });
    Tick(kFrame);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerMgrTest, GamePlayTimersAreMadeAgainAfterTheirComponentIsDestroyed) {
    TimerMgr::Instance()->Init();
    Timer* gameplay = TimerUtil::GamePlayTimer();
    SimpleTimer* gameplaySimple = TimerUtil::GamePlaySimpleTimer();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(TimerUtil::GamePlayTimer(), gameplay);
    EXPECT_NE(gameplay, TimerUtil::GlobalTimer());
    // No Tick follows the two Destroy calls, so a destroyed component has to count as gone at the
    // very next request, which puts a new one on the same root.
    gameplay->Destroy();
    gameplaySimple->Destroy();
    Timer* again = TimerUtil::GamePlayTimer();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, gameplay);
    EXPECT_NE(TimerUtil::GamePlaySimpleTimer(), nullptr);
    EXPECT_EQ(again->gameObject(), TimerMgr::Instance()->TimersRoot());
}

}  // namespace
