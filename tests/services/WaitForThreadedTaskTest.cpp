// The threaded-task wait: polled from a thread, awaited by a routine, aborted cooperatively, joined always.
#include "services/hotupdate/WaitForThreadedTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "tests/engine/CoreFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// A short sleep between polls, so the waiting loops do not spin and the other thread gets time to
// run.
void Nap() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(WaitForThreadedTaskTest, WaitsWhileTheTaskRunsAndAbortsCooperatively) {
    // Declared before the task, so it outlives the thread that reads it.
    std::atomic<bool> release{false};
    {
        WaitForThreadedTask task(
            [&] {
                while (!release)
                    Nap();
            },
            engine::ThreadPriority::AboveNormal);
        // Cannot race: the task has no way to end before release is set.
        EXPECT_TRUE(task.keepWaiting());
        release = true;
        while (task.keepWaiting())
            Nap();
        EXPECT_TRUE(task.IsDone());
    }

    std::atomic<int> chunks{0};
    std::atomic<bool> sawStop{false};
    WaitForThreadedTask endless(
        [&](std::stop_token stop) {
            while (!stop.stop_requested()) {
                ++chunks;
                Nap();
            }
            sawStop = true;
        },
        engine::ThreadPriority::Lowest);
    // Makes sure the task is really running before it is aborted.
    while (chunks == 0)
        Nap();
    // Requests the stop and joins the thread. That is why the two checks below hold at once,
    // without polling.
    endless.AbortThread();
    EXPECT_FALSE(endless.keepWaiting());
    EXPECT_TRUE(sawStop);
    // A second abort on a finished task has to be harmless.
    endless.AbortThread();
}

TEST(WaitForThreadedTaskTest, ATaskErrorIsLoggedAndEndsTheWait) {
    engine::Debug::ClearCaptured();
    // The exception must be caught on the task's own thread, since one leaving a thread function
    // ends the process. It also has to mark the task as done, or the loop below would never
    // finish.
    WaitForThreadedTask task([] { throw std::runtime_error("broken archive"); }, engine::ThreadPriority::Normal);
    while (task.keepWaiting())
        Nap();
    EXPECT_TRUE(support::CapturedContains("[WaitForThreadedTask]The task failed: broken archive"));
}

class WaitForThreadedTaskRoutine : public engine_test::CoreTest {
protected:
    // The task is a local of the routine, so destroying the routine's frame destroys the task as
    // well. The pointers refer to the test's variables, which must outlive the routine.
    engine::Routine AwaitTask(std::atomic<bool>* release, std::atomic<bool>* stopped, bool* resumed) {
        WaitForThreadedTask task(
            [release, stopped](std::stop_token stop) {
                // Ends on release or on a stop request; stopped then records which of them it was.
                while (!*release && !stop.stop_requested())
                    Nap();
                *stopped = stop.stop_requested();
            },
            engine::ThreadPriority::AboveNormal);
        co_await task;
        *resumed = true;
    }
};

TEST_F(WaitForThreadedTaskRoutine, ResumesInTheFirstFrameAfterTheTaskEnds) {
    auto* host = engine_test::AddRecorder<engine_test::Recorder>(engine::GameObject::Create("H"), &r);
    std::atomic<bool> release{false};
    std::atomic<bool> stopped{false};
    bool resumed = false;
    host->StartCoroutine(AwaitTask(&release, &stopped, &resumed));
    Frames(3);
    EXPECT_FALSE(resumed);
    release = true;
    // Bounded, so a routine that never resumes fails the test instead of hanging it.
    for (int frame = 0; frame < 5000 && !resumed; ++frame) {
        Nap();
        Frames(1);
    }
    EXPECT_TRUE(resumed);
    // The task ended through release, not through a stop request.
    EXPECT_FALSE(stopped);
}

TEST_F(WaitForThreadedTaskRoutine, AStoppedRoutineStopsAndJoinsItsTask) {
    auto* host = engine_test::AddRecorder<engine_test::Recorder>(engine::GameObject::Create("H"), &r);
    // Never set in this test, so a stop request is the task's only way out.
    std::atomic<bool> release{false};
    std::atomic<bool> stopped{false};
    bool resumed = false;
    host->StartCoroutine(AwaitTask(&release, &stopped, &resumed));
    Frames(2);
    host->StopAllCoroutines();
    Frames(1);
    EXPECT_TRUE(stopped);  // the task has ended: its thread was joined when the routine's frame went
    EXPECT_FALSE(resumed);
}

}  // namespace
