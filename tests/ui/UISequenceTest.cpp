/*
 * Drives UISequence, which opens windows one at a time: it sends an entry's open message through
 * UICtrlDispatcher and goes on when AppDispatcher announces the close of a window with that
 * entry's name. No real window takes part. Listeners record each open with its game time, Close
 * announces a close directly, and Frames moves the clock for delays. Both dispatchers outlive a
 * single test, so the fixture adds its listeners after the base setup and clears them before the
 * base teardown. The tests go from order and delays to calls made from inside an open or a finish.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "platform/engine/Time.h"
#include "tests/services/ResTestSupport.h"
#include "ui/sequence/UISequence.h"
#include "ui/window/BaseUI.h"

namespace ui_sequence_test {
namespace {

using Names = std::vector<std::string>;

// A window that is never shown: only its uiName matters to a sequence.
class ProbeUI : public BaseUI {
public:
    explicit ProbeUI(const std::string& name) { uiName = name; }

protected:
    // The window steps stay empty because Close only builds the probe and passes it on, without
    // opening it.
    void SetUIInfo(UIInfo&) override {}
    void OnInit() override {}
    void OnBind() override {}
    void OnOpenBefore(const std::any&) override {}
    void OnOpen(const std::any&) override {}
    void OnClose() override {}
    void OnHide() override {}
    void OnDisplay(const std::any&) override {}
    void AddListener() override {}
    void RemoveListener() override {}
};

const UICtrlMsgId OpenA{9001};
const UICtrlMsgId OpenB{9002};
const UICtrlMsgId OpenC{9003};

// Each open message is heard as the name of the window it opens; closes are announced as the window manager does.
class UISequenceTest : public res_test::ResTest {
protected:
    void SetUp() override {
        ResTest::SetUp();
        for (auto [id, name] : {std::pair{OpenA, "A"}, std::pair{OpenB, "B"}, std::pair{OpenC, "C"}}) {
            const std::string window = name;
            UICtrlDispatcher::Instance().AddListener(
                id, UICtrlDispatcher::OnEvent::Lambda(this, [this, window](const std::any&) {
                    opened.push_back(window);
                    openTimes.push_back(engine::Time::GameTime());
                }));
        }
    }
    void TearDown() override {
        // The listeners capture the fixture, so they must be gone before it is destroyed.
        UICtrlDispatcher::Instance().Clear();
        ResTest::TearDown();
    }

    static void Close(const std::string& name) {
        // Declared as a pointer to the base on purpose: std::any keeps the exact type, and a cast
        // to shared_ptr<BaseUI> would fail on a shared_ptr<ProbeUI>.
        const std::shared_ptr<BaseUI> ui = std::make_shared<ProbeUI>(name);
        AppDispatcher::Instance().Dispatch(AppMsg::UIEvent_UIClose, ui);
    }
    std::function<void()> Finish() {
        return [this] { ++finished; };
    }

    Names opened;
    std::vector<float> openTimes;
    int finished = 0;
};

// Priorities 1, 5 and 3 give the order B, C, A.
TEST_F(UISequenceTest, HighestPriorityOpensFirstAndEachAfterThePreviousCloses) {
    UISequence sequence;
    sequence.Add("A", 1, OpenA, {}, 0).Add("B", 5, OpenB, {}, 0).Add("C", 3, OpenC, {}, 0);
    sequence.Run(Finish(), 0);
    EXPECT_EQ(opened, (Names{"B"}));
    Close("B");
    EXPECT_EQ(opened, (Names{"B", "C"}));
    // A window of another name (a toast, a dialog the current window opened) does not advance the queue.
    Close("Toast");
    // A is still queued at this point, yet its close is ignored too: only the current entry's name
    // counts.
    Close("A");
    EXPECT_EQ(opened, (Names{"B", "C"}));
    // The index is the zero-based place in the sorted order, so C, the second to open, is 1. After
    // the finish it equals the number of entries, 3 here.
    EXPECT_EQ(sequence.curUIIndex(), 1);
    Close("C");
    EXPECT_EQ(opened, (Names{"B", "C", "A"}));
    // Opening the last window is not the end of the run; its close is.
    EXPECT_EQ(finished, 0);
    Close("A");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(sequence.IsRunning());
    // The listener is gone with the finish.
    Close("A");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sequence.curUIIndex(), 3);
}

TEST_F(UISequenceTest, EqualPrioritiesKeepTheirOrderAndFarApartOnesDoNotWrap) {
    UISequence sequence;
    sequence.Add("A", 0, OpenA, {}, 0)
        .Add("B", std::numeric_limits<int32_t>::min(), OpenB, {}, 0)
        .Add("C", 0, OpenC, {}, 0);
    // A second entry with the same window name. It sorts first, and each close of "A" ends just
    // one of the two.
    sequence.Add("A", std::numeric_limits<int32_t>::max(), OpenA, {}, 0);
    sequence.Run(Finish(), 0);
    for (const char* name : {"A", "A", "C", "B"})
        Close(name);
    EXPECT_EQ(opened, (Names{"A", "A", "C", "B"}));
    EXPECT_EQ(finished, 1);

    UITaskInfo low;
    low.priority = std::numeric_limits<int32_t>::min();
    UITaskInfo high;
    high.priority = std::numeric_limits<int32_t>::max();
    // A negative result means "opens earlier", so an entry comes before null and the higher
    // priority compares as less. Subtracting in 32 bits would break this: maximum minus minimum
    // wraps to -1.
    EXPECT_EQ(low.CompareTo(nullptr), -1);
    EXPECT_LT(high.CompareTo(&low), 0);
    EXPECT_GT(low.CompareTo(&high), 0);
    EXPECT_EQ(high.CompareTo(&high), 0);
}

TEST_F(UISequenceTest, DelaysOfTheRunAndOfAnEntry) {
    UISequence sequence;
    // The last argument is the entry's own delay, counted from the moment the entry before it
    // ends; the delay given to Run comes before the first entry.
    sequence.Add("A", 2, OpenA, {}, 0).Add("B", 1, OpenB, {}, 0.5f);
    sequence.Run(Finish(), 2);
    EXPECT_TRUE(opened.empty());
    Frames(99);  // 1.98 s
    EXPECT_TRUE(opened.empty());
    // A frame is 0.02 s, so this reaches 2.02 s. The tolerance of 0.021 allows an opening one
    // frame late.
    Frames(2);
    ASSERT_EQ(opened, (Names{"A"}));
    EXPECT_NEAR(openTimes[0], 2.0f, 0.021f);

    const float closedAt = engine::Time::GameTime();
    Close("A");
    EXPECT_EQ(opened, (Names{"A"}));
    // A close of the delayed entry's window during its delay ends nothing: no entry is pending yet.
    Frames(10);
    Close("B");
    // The index moves to B as soon as A closes, before B's delay has passed.
    EXPECT_EQ(sequence.curUIIndex(), 1);
    // With the 10 frames above this makes 0.6 s since A closed, past the delay of 0.5 s.
    Frames(20);
    ASSERT_EQ(opened, (Names{"A", "B"}));
    EXPECT_NEAR(openTimes[1] - closedAt, 0.5f, 0.021f);
    Close("B");
    EXPECT_EQ(finished, 1);
}

TEST_F(UISequenceTest, EmptyRunNeverFinishesAndIdsAppearInTheLogLines) {
    // The counter is shared by all sequences and has moved on in other tests; the reset makes the
    // ids 0 and 1 predictable.
    UISequence::sequenceId = 0;
    UISequence empty;
    UISequence second;
    EXPECT_EQ(empty.mId, 0);
    EXPECT_EQ(second.mId, 1);
    empty.Run(Finish(), 0);
    // Rules out a finish that merely comes some frames later. A caller must not wait for the
    // finish of an empty sequence.
    Frames(5);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(support::CapturedContains("UISequence Run 0"));

    second.Add("A", 0, OpenA, {}, 0);
    second.Run(Finish(), 0);
    Close("A");
    EXPECT_TRUE(support::CapturedContains("UISequence Run 1"));
    EXPECT_TRUE(support::CapturedContains("UISequence Finished 1"));
    EXPECT_EQ(finished, 1);
}

TEST_F(UISequenceTest, CompleteCurTaskAdvancesOnlyAPendingEntry) {
    UISequence sequence;
    sequence.Add("A", 2, OpenA, {}, 0).Add("B", 1, OpenB, {}, 0);
    sequence.Run(Finish(), 0);
    // Ends A without any close being announced, and B opens within the same call.
    sequence.CompleteCurTask();
    EXPECT_EQ(opened, (Names{"A", "B"}));
    // On the last entry the completion finishes the run; a second call finds nothing pending.
    sequence.CompleteCurTask();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sequence.curUIIndex(), 2);
    sequence.CompleteCurTask();
    EXPECT_EQ(sequence.curUIIndex(), 2);
    EXPECT_EQ(finished, 1);
}

TEST_F(UISequenceTest, ASecondRunWhileRunningIsRefusedAndARunAfterTheFinishStartsAnew) {
    UISequence sequence;
    sequence.Add("A", 2, OpenA, {}, 0).Add("B", 1, OpenB, {}, 0);
    sequence.Run(Finish(), 0);
    // The refused call must leave the first run as it was: the index still advances by one per
    // close and the finish action runs once.
    sequence.Run(Finish(), 0);
    EXPECT_TRUE(support::CapturedContains("is already running, Run is refused"));
    Close("A");
    EXPECT_EQ(opened, (Names{"A", "B"}));
    EXPECT_EQ(sequence.curUIIndex(), 1);
    Close("B");
    EXPECT_EQ(finished, 1);

    // A run started from the finish action runs the same entries again.
    UISequence again;
    again.Add("C", 0, OpenC, {}, 0);
    int runs = 0;
    std::function<void()> onFinish;
    // Captured by reference so the action can pass itself to Run again. The first finish makes
    // runs 1 and restarts; the second makes it 2 and stops. The restart works only if the sequence
    // no longer counts as running when it calls the action.
    onFinish = [&] {
        if (++runs < 2)
            again.Run(onFinish, 0);
    };
    opened.clear();
    again.Run(onFinish, 0);
    Close("C");
    Close("C");
    EXPECT_EQ(opened, (Names{"C", "C"}));
    EXPECT_EQ(runs, 2);
}

TEST_F(UISequenceTest, AWindowClosedWhileItOpensEndsItsEntry) {
    // Runs after the recorder added in SetUp, so B is noted before its close opens C. In the other
    // order the record would read A, C, B.
    UICtrlDispatcher::Instance().AddListener(
        OpenB, UICtrlDispatcher::OnEvent::Lambda(this, [](const std::any&) { Close("B"); }));
    UISequence sequence;
    sequence.Add("A", 3, OpenA, {}, 0).Add("B", 2, OpenB, {}, 0).Add("C", 1, OpenC, {}, 0);
    sequence.Run(Finish(), 0);
    Close("A");
    EXPECT_EQ(opened, (Names{"A", "B", "C"}));
    // Closing A led to B at index 1, which ended inside its own open, and so on to C at index 2.
    EXPECT_EQ(sequence.curUIIndex(), 2);
    Close("C");
    EXPECT_EQ(finished, 1);
}

// Open listeners that, from inside their call, close the current window, close another, complete the entry or
// start the run again: every pass ends, the index never passes the end and each run finishes at most once.
TEST_F(UISequenceTest, RandomClosesAndCompletionsFromInsideOpensKeepTheQueueWhole) {
    // The seed goes into the trace so that a failing sequence of choices can be repeated.
    const uint32_t seed = static_cast<uint32_t>(::testing::UnitTest::GetInstance()->random_seed()) + 106u;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    UISequence sequence;
    const std::vector<std::pair<std::string, UICtrlMsgId>> windows = {{"A", OpenA}, {"B", OpenB}, {"C", OpenC}};
    for (int i = 0; i < 6; ++i) {
        const auto& [name, id] = windows[static_cast<size_t>(i) % windows.size()];
        // Six entries over three names and four priorities make repeated names certain and equal
        // priorities certain too. About a third wait 0.05 s, which spans several frames, so closes
        // also arrive while nothing is pending.
        sequence.Add(name, static_cast<int32_t>(random() % 4), id, {}, random() % 3 == 0 ? 0.05f : 0.0f);
    }
    for (const auto& [name, id] : windows) {
        const std::string window = name;
        UICtrlDispatcher::Instance().AddListener(
            id, UICtrlDispatcher::OnEvent::Lambda(&sequence, [&, window](const std::any&) {
                switch (random() % 5) {
                    case 0:
                        Close(window);
                        break;
                    case 1:
                        Close(windows[random() % windows.size()].first);
                        break;
                    case 2:
                        sequence.CompleteCurTask();
                        break;
                    case 3:
                        // Made while the run is still going, so it is refused and must not add a
                        // second finish.
                        sequence.Run(Finish(), 0);
                        break;
                    // Leaves the entry pending for the loop below to end.
                    default:
                        break;
                }
            }));
    }
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // The counter keeps growing over the 20 runs, so each run is measured by its difference.
        const int finishedBefore = finished;
        sequence.Run(Finish(), 0);
        // The limit turns a stuck queue into a failed check instead of an endless loop.
        for (int step = 0; step < 200 && sequence.IsRunning(); ++step) {
            EXPECT_LE(sequence.curUIIndex(), sequence.taskCount());
            if (random() % 2 == 0)
                Close(windows[random() % windows.size()].first);
            else
                sequence.CompleteCurTask();
            // Lets the delays run down; without it a delayed entry would never open.
            Frames(1);
        }
        EXPECT_FALSE(sequence.IsRunning());
        EXPECT_EQ(finished, finishedBefore + 1);
    }
}

TEST_F(UISequenceTest, DestroyingARunningSequenceStopsListeningAndDisarmsItsDelay) {
    {
        UISequence sequence;
        sequence.Add("A", 0, OpenA, {}, 0).Add("B", 0, OpenB, {}, 1);
        sequence.Run(Finish(), 0);
        // Ends A and starts B's delay of 1 s, so the sequence is destroyed with that delay still
        // running.
        Close("A");
    }
    Close("A");
    // 80 frames are 1.6 s, well past the moment B would have opened.
    Frames(80);
    EXPECT_EQ(opened, (Names{"A"}));
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace ui_sequence_test
