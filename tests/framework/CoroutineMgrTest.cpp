/*
 * Checks a manager that runs coroutines in groups by id and can stop one routine, one group or
 * everything. The first tests count frames and finished routines in fixed scenes. The last one
 * lets random routines start and stop each other from inside the manager's own calls, where a pass
 * over a group can find that group changed under it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "framework/routine/CoroutineMgr.h"
#include "tests/services/ResTestSupport.h"

namespace routine_test {
namespace {

class CoroutineMgrTest : public res_test::ResTest {
protected:
    CoroutineMgr& Routines() { return *CoroutineMgr::Instance(); }

    // Waits `frames` frames, then counts its end.
    static engine::Routine Counted(int frames, int* ended) {
        for (int i = 0; i < frames; ++i)
            co_await engine::WaitForNextFrame();
        // Reached only by a routine that runs to its end; a stopped one leaves the counter alone.
        ++*ended;
    }
};

TEST_F(CoroutineMgrTest, AGroupStopsItsRunningRoutinesAndIsBuiltAgainAfterwards) {
    EXPECT_EQ(CoroutineMgr::Instance()->gameObject()->parent()->name(), "[Manager]");
    int ended = 0;
    // With 0 frames to wait, the routine finishes inside this call, which is why ended is 1 before
    // any frame has passed.
    const auto quick = Routines().StartRoutineWithId(Counted(0, &ended), 100);
    const auto slow = Routines().StartRoutineWithId(Counted(5, &ended), 100);
    const auto stoppedAlone = Routines().StartRoutineWithId(Counted(5, &ended), 100);
    const auto other = Routines().StartRoutineWithId(Counted(2, &ended), 7);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(quick.IsDone());
    Routines().StopRoutine(stoppedAlone);
    // Of the four routines three belong to group 100. A finished routine and one stopped alone
    // stay listed in their group.
    EXPECT_EQ(Routines().RoutinesWithId(100).size(), 3u);
    // Stopping a finished routine is nothing.
    Routines().StopRoutine(quick);

    Routines().StopAllRoutineWithId(100);
    // No group has the id 55, and stopping it does nothing.
    Routines().StopAllRoutineWithId(55);
    EXPECT_TRUE(slow.IsDone());
    EXPECT_TRUE(Routines().RoutinesWithId(100).empty());
    // Six frames are more than the five that slow would wait, so a routine that missed its stop
    // would raise the count.
    Frames(6);
    EXPECT_EQ(ended, 2);  // the quick one and the one of group 7
    EXPECT_EQ(Routines().RoutinesWithId(7).size(), 1u);

    const auto again = Routines().StartRoutineWithId(Counted(1, &ended), 100);
    EXPECT_EQ(Routines().RoutinesWithId(100).size(), 1u);
    Routines().StopAllRoutine();
    EXPECT_TRUE(again.IsDone());
    // StopAllRoutine ends the routines but leaves them listed, unlike StopAllRoutineWithId, which
    // empties the group.
    EXPECT_EQ(Routines().RoutinesWithId(100).size(), 1u);
    Frames(2);
    EXPECT_EQ(ended, 2);
}

TEST_F(CoroutineMgrTest, WaitForFramesCallsOnceAfterThatManyFrames) {
    struct Case {
        int frames;
        int callsInsideTheCall;
        int framesUntilCalled;
    };
    // Zero and negative counts call back before WaitForFrames returns; 1 and 2 call back on
    // exactly that frame.
    for (const Case c : {Case{0, 1, 0}, Case{-3, 1, 0}, Case{1, 0, 1}, Case{2, 0, 2}}) {
        SCOPED_TRACE(c.frames);
        int calls = 0;
        Routines().WaitForFrames(c.frames, [&] { ++calls; });
        EXPECT_EQ(calls, c.callsInsideTheCall);
        int waited = 0;
        // The limit of 10 turns a callback that never comes into a failed check instead of an
        // endless loop.
        while (calls == 0 && waited < 10) {
            Frames(1);
            ++waited;
        }
        EXPECT_EQ(waited, c.framesUntilCalled);
        // Further frames show that the callback does not repeat.
        Frames(3);
        EXPECT_EQ(calls, 1);
    }
}

// Routines whose stretches start and stop routines and groups of the same manager, and whose frames, when a stop
// destroys them, do the same from their destructors.
TEST_F(CoroutineMgrTest, RoutinesThatReenterTheManagerEndEveryPass) {
    // Each run draws a new seed and attaches it to failures, so that a failing run can be repeated
    // with it.
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int started = 0;
    int finished = 0;
    // Declared ahead of its body because act and the routines call each other.
    std::function<void()> act;
    // As a local of a coroutine it is destroyed when the routine finishes and also when a stop
    // destroys its frame, so both ways can lead back into the manager.
    struct OnExit {
        std::function<void()> run;
        ~OnExit() {
            if (run)
                run();
        }
    };
    // The frames refer to this function's captures and to the locals around it, so these must
    // outlive the routines.
    std::function<engine::Routine(int)> body = [&](int frames) -> engine::Routine {
        OnExit exit{[&] {
            if (random() % 3 == 0)
                act();
        }};
        for (int i = 0; i < frames; ++i) {
            co_await engine::WaitForNextFrame();
            if (random() % 4 == 0)
                act();
        }
        ++finished;
    };
    int depth = 0;
    bool quiet = false;
    act = [&] {
        // The depth limit bounds the recursion: a routine with no frames to wait finishes inside
        // its start, and its exit may call act again.
        if (quiet || depth > 20)
            return;
        ++depth;
        const int32_t id = static_cast<int32_t>(random() % 3);
        // Two of the five outcomes start a routine, one stops a group, one stops a single routine
        // and one schedules a later act.
        switch (random() % 5) {
            case 0:
            case 1:
                ++started;
                Routines().StartRoutineWithId(body(static_cast<int>(random() % 4)), id);
                break;
            case 2:
                Routines().StopAllRoutineWithId(id);
                break;
            case 3: {
                const auto& group = Routines().RoutinesWithId(id);
                // The pick may be a routine that has already ended, since groups keep those
                // listed.
                if (!group.empty())
                    Routines().StopRoutine(group[random() % group.size()]);
                break;
            }
            default:
                // With 0 frames the callback runs at once, so act is entered again inside this
                // call.
                Routines().WaitForFrames(static_cast<int32_t>(random() % 3), [&] { act(); });
                break;
        }
        --depth;
    };
    for (int round = 0; round < 300; ++round) {
        act();
        Frames(1);
    }
    for (int32_t id = 0; id < 3; ++id)
        Routines().StopAllRoutineWithId(id);
    // The routines left are stopped without re-entering, before the state they refer to goes.
    quiet = true;
    Routines().StopAllRoutine();
    // A routine adds to finished at most once, and a stopped one not at all.
    EXPECT_LE(finished, started);
    EXPECT_GT(started, 0);
}

}  // namespace
}  // namespace routine_test
