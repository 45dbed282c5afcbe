#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/task/TaskSequence.h"
#include "framework/timer/TimerUtil.h"
#include "tests/services/ResTestSupport.h"

namespace task_test {
namespace {

using Step = std::shared_ptr<TaskProcedure>;
using Record = std::vector<std::string>;

class TaskSequenceTest : public res_test::ResTest {
protected:
    // A step that notes its name and completes at once.
    TaskSequence::TaskFunc At(const std::string& name) {
        return [this, name](const Step& step) {
            record.push_back(name);
            step->InvokeComplete();
        };
    }
    // A step that notes its name and keeps its procedure for the test to complete.
    TaskSequence::TaskFunc Held(const std::string& name) {
        return [this, name](const Step& step) {
            record.push_back(name);
            held = step;
        };
    }
    std::function<void()> Finish() {
        return [this] { record.push_back("finish"); };
    }
    static int Armed() { return TimerUtil::GlobalSimpleTimer()->Count(); }

    Record record;
    Step held;
};

TEST_F(TaskSequenceTest, StepsThatCompleteAtOnceAllRunInsideRun) {
    TaskSequence sequence(Finish());
    EXPECT_EQ(sequence.Add(At("a")).Add(At("b")).Add(At("c")).Run(), &sequence);
    EXPECT_EQ(record, (Record{"a", "b", "c", "finish"}));
}

TEST_F(TaskSequenceTest, CompletionsLinkToTheStepStandingNextAtTheMoment) {
    TaskSequence sequence(Finish());
    sequence.Add(Held("a")).Add(At("b"));
    sequence.Run();
    // A step completing twice starts the next step twice.
    held->InvokeComplete();
    held->InvokeComplete();
    EXPECT_EQ(record, (Record{"a", "b", "finish", "b", "finish"}));

    // A step added after Run does not run until Run links it; then the sequence starts again from step 0.
    record.clear();
    sequence.Add(At("late"));
    held->InvokeComplete();
    EXPECT_EQ(record, (Record{"b", "finish"}));
    record.clear();
    sequence.Run();
    held->InvokeComplete();
    EXPECT_EQ(record, (Record{"a", "b", "late", "finish"}));

    // A step that never completes keeps the sequence waiting; an empty sequence never finishes.
    TaskSequence waiting(Finish());
    record.clear();
    waiting.Add(Held("w"));
    waiting.Run();
    Frames(5);
    EXPECT_EQ(record, (Record{"w"}));
    TaskSequence empty(Finish());
    EXPECT_EQ(empty.Run(), &empty);
    EXPECT_EQ(record, (Record{"w"}));
}

TEST_F(TaskSequenceTest, ConditionalAdds) {
    struct Case {
        bool condition;
        bool withFalse;
        Record expected;
    };
    for (const Case& c : {Case{true, false, {"t", "finish"}}, Case{false, false, {"finish"}},
                          Case{true, true, {"t", "finish"}}, Case{false, true, {"f", "finish"}}}) {
        record.clear();
        TaskSequence sequence(Finish());
        sequence.Add(At("first"));
        if (c.withFalse)
            sequence.Add(c.condition, At("t"), At("f"));
        else
            sequence.Add(c.condition, At("t"));
        sequence.Run();
        record.erase(record.begin());
        EXPECT_EQ(record, c.expected);
        EXPECT_EQ(sequence.TaskList().size(), c.withFalse || c.condition ? 2u : 1u);
    }
}

TEST_F(TaskSequenceTest, DelayedStepsRearmTheirOwnTimerEntry) {
    TaskSequence sequence(Finish());
    sequence.Add(0.5f, At("delayed")).AddDelay(0.2f).Add(At("after"));
    sequence.Run();
    EXPECT_EQ(Armed(), 1);
    Frames(10);      // 0.2 s
    sequence.Run();  // starting the step again re-arms the same entry for 0.5 s from now
    EXPECT_EQ(Armed(), 1);
    Frames(20);
    EXPECT_TRUE(record.empty());
    Frames(6);
    EXPECT_EQ(record, (Record{"delayed"}));
    Frames(11);
    EXPECT_EQ(record, (Record{"delayed", "after", "finish"}));
    EXPECT_EQ(Armed(), 0);

    // A zero delay runs at once; a delayed completion is armed once however often it is asked.
    record.clear();
    TaskSequence quick(Finish());
    quick.Add(0.0f, At("now")).AddDelay(0).Add(Held("held"));
    quick.Run();
    EXPECT_EQ(record, (Record{"now", "held"}));
    held->DelayInvokeComplete(0.1f);
    held->DelayInvokeComplete(0.1f);
    EXPECT_EQ(Armed(), 1);
    Frames(6);
    EXPECT_EQ(record, (Record{"now", "held", "finish"}));

    // Run(delay) asked twice arms one entry.
    record.clear();
    TaskSequence later(Finish());
    later.Add(At("x"));
    later.Run(0.1f);
    later.Run(0.1f);
    EXPECT_EQ(Armed(), 1);
    Frames(6);
    EXPECT_EQ(record, (Record{"x", "finish"}));
}

TEST_F(TaskSequenceTest, CancelDisarmsEverythingAndEndsTheSequence) {
    TaskSequence sequence(Finish());
    sequence.Add(Held("a")).Add(0.3f, At("delayed")).AddDelay(0.1f).Add(At("z"));
    sequence.Run();
    held->InvokeComplete();
    EXPECT_EQ(Armed(), 1);
    TaskSequence delayedRun(Finish());
    delayedRun.Add(At("never"));
    delayedRun.Run(0.2f);
    EXPECT_EQ(Armed(), 2);

    sequence.Cancel();
    delayedRun.Cancel();
    EXPECT_EQ(Armed(), 0);
    Frames(30);
    held->InvokeComplete();
    EXPECT_EQ(record, (Record{"a"}));
    EXPECT_EQ(sequence.Run(), nullptr);
    EXPECT_TRUE(sequence.TaskList().empty());
    EXPECT_TRUE(sequence.IsCancel());
}

TEST_F(TaskSequenceTest, AStepOutlivingItsSequenceCompletesIntoNothing) {
    {
        TaskSequence sequence(Finish());
        sequence.Add(Held("a")).Add(At("b"));
        sequence.Run();
    }
    held->InvokeComplete();
    held->DelayInvokeComplete(0.1f);
    held.reset();
    Frames(10);
    EXPECT_EQ(record, (Record{"a"}));

    // A step may clear its own sequence while it runs.
    TaskSequence selfClearing(Finish());
    selfClearing.Add([&](const Step& step) {
        record.push_back("clear");
        selfClearing.Clear();
        step->InvokeComplete();
    });
    selfClearing.Add(At("gone"));
    selfClearing.Run();
    EXPECT_EQ(record, (Record{"a", "clear"}));
}

}  // namespace
}  // namespace task_test
