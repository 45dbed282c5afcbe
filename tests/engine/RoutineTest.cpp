// Routines: every wait, the synchronous first stretch, stopping, nesting and exception isolation.
#include "platform/engine/Routine.h"

#include <memory>
#include <stdexcept>

#include "platform/engine/Time.h"
#include "tests/engine/CoreFixture.h"

namespace engine_test {
namespace {

using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using Record = std::vector<std::string>;

// Counts live instances, to show that a stopped routine's locals are destroyed.
struct Guard {
    // Counts up when the routine's body reaches the guard and down when its frame is destroyed,
    // whether it ended, threw or was stopped. The counter must outlive the routine.
    explicit Guard(int* live) : live_(live) { ++*live_; }
    ~Guard() { --*live_; }
    int* live_;
};

// `name` is taken by value because a coroutine copies its parameters into its frame. A reference
// to the caller's temporary would dangle once the first wait returns control.
Routine Steps(Record* r, std::string name) {
    r->push_back(name + ".0");
    co_await engine::WaitForNextFrame();
    r->push_back(name + ".1");
    co_await engine::WaitForEndOfFrame();
    r->push_back(name + ".2");
}

class RoutineTest : public CoreTest {
protected:
    RoutineTest() { host = AddRecorder<Recorder>(GameObject::Create("H"), &r); }
    // Routines still suspended at the end of a test write to these counters while the engine goes.
    ~RoutineTest() override { engine.reset(); }
    Recorder* host;
    int live = 0;
    int ticks = 0;
};

TEST_F(RoutineTest, FirstStretchRunsInsideStartThenRoutinesResumeAtTheirPlaceInTheFrame) {
    // Lets the host's `Start` happen first, so the record below holds just the routine and the
    // per-frame calls.
    engine->Tick(0.001f);
    r.clear();
    RoutineHandle h = host->StartCoroutine(Steps(&r, "R"));
    EXPECT_EQ(r, (Record{"R.0"}));
    EXPECT_TRUE(h.IsRunning());
    engine->Tick(0.001f);
    // A next-frame wait resumes between `Update` and `LateUpdate`, an end-of-frame wait after
    // `LateUpdate`. Both fall in the same tick here.
    EXPECT_EQ(r, (Record{"R.0", "H.Update", "R.1", "H.LateUpdate", "R.2"}));
    EXPECT_TRUE(h.IsDone());
}

TEST_F(RoutineTest, RoutinesStartedInAFrameWaitForTheNextOne) {
    struct Starter : engine::Behaviour {
        Record* r = nullptr;
        void Update() override {
            // The frame check makes `Update` start the routine once; otherwise each frame would
            // add another.
            if (engine::Time::FrameCount() == 1)
                StartCoroutine(Steps(r, "S"));
        }
    };
    GameObject::Create("S")->AddComponent<Starter>()->r = &r;
    r.clear();
    engine->Tick(0.001f);
    // The end-of-frame wait of a routine first resumed in frame 2 falls in frame 2.
    EXPECT_EQ(r, (Record{"H.Start", "H.Update", "S.0", "H.LateUpdate"}));
    r.clear();
    engine->Tick(0.001f);
    EXPECT_EQ(r, (Record{"H.Update", "S.1", "H.LateUpdate", "S.2"}));
}

Routine WaitGame(int* stage, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    *stage = 1;
}

Routine WaitReal(int* stage, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    *stage = 1;
}

// Four frames of 0.02 bring both waits to 0.08 of 0.1 seconds. With the scale at zero, two more
// frames take the real wait to 0.12 and past its end, while the game wait stays at 0.08. Fifty
// further frames change nothing; one frame at normal scale adds the last 0.02.
TEST_F(RoutineTest, GameSecondsStandStillAtTimeScaleZeroRealSecondsDoNot) {
    int game = 0, real = 0;
    host->StartCoroutine(WaitGame(&game, 0.1f));
    host->StartCoroutine(WaitReal(&real, 0.1f));
    Frames(4, 0.02f);
    EXPECT_EQ(game, 0);
    engine::Time::SetTimeScale(0);
    Frames(2, 0.02f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Frames(50, 0.02f);
    EXPECT_EQ(game, 0);
    engine::Time::SetTimeScale(1);
    Frames(1, 0.02f);
    EXPECT_EQ(game, 1);
}

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsAFrame) {
    int stage = 0;
    host->StartCoroutine(WaitGame(&stage, 0));
    EXPECT_EQ(stage, 0);
    engine->Tick(0.02f);
    EXPECT_EQ(stage, 1);
}

TEST_F(RoutineTest, PredicateWaitsAndAsyncOperations) {
    // Derives from nothing, which shows that a shared pointer can be awaited when its type offers
    // `IsDone()`.
    struct Operation {
        bool done = false;
        bool IsDone() const { return done; }
    };
    auto op = std::make_shared<Operation>();
    bool flag = false;
    int stage = 0;
    // Everything is passed as a parameter instead of captured: captures stay in the lambda object,
    // while parameters are copied into the coroutine's frame and stay valid across waits.
    auto body = [](bool* flag, int* stage, std::shared_ptr<Operation> op) -> Routine {
        co_await engine::WaitUntil([flag] { return *flag; });
        *stage = 1;
        co_await engine::WaitWhile([flag] { return *flag; });
        *stage = 2;
        co_await op;
        *stage = 3;
    };
    host->StartCoroutine(body(&flag, &stage, op));
    Frames(3);
    EXPECT_EQ(stage, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(stage, 1);
    Frames(2);
    // `flag` is still true, so the second wait holds for as many frames as pass.
    EXPECT_EQ(stage, 1);
    flag = false;
    Frames(1);
    EXPECT_EQ(stage, 2);
    op->done = true;
    Frames(1);
    EXPECT_EQ(stage, 3);
}

// Needs two frames after its start, and leaves no record in the first.
Routine Child(Record* r, int* live) {
    Guard g(live);
    r->push_back("child.begin");
    co_await engine::WaitForNextFrame();
    co_await engine::WaitForNextFrame();
    r->push_back("child.end");
}

Routine Parent(Record* r, int* live) {
    Guard g(live);
    r->push_back("parent.begin");
    co_await Child(r, live);
    r->push_back("parent.after");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    // Keeps the host's own `Update` calls out of the record. A disabled component still runs its
    // routines.
    host->SetEnabled(false);
    r.clear();
    host->StartCoroutine(Parent(&r, &live));
    EXPECT_EQ(r, (Record{"parent.begin", "child.begin"}));
    // Awaiting the child runs its first stretch immediately, so both guards exist before
    // `StartCoroutine` returns.
    EXPECT_EQ(live, 2);
    Frames(1);
    EXPECT_EQ(r.size(), 2u);
    Frames(1);
    // The parent goes on in the same frame in which the child ends, with no extra frame between
    // them.
    EXPECT_EQ(r, (Record{"parent.begin", "child.begin", "child.end", "parent.after"}));
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, StoppingTheParentStopsTheNestedRoutineAndDestroysBothFrames) {
    RoutineHandle h = host->StartCoroutine(Parent(&r, &live));
    EXPECT_EQ(live, 2);
    host->StopCoroutine(h);
    // Both frames are destroyed within the stop call, the child's along with its parent's, without
    // waiting for a tick.
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(h.IsDone());
    Frames(3);
    EXPECT_EQ(std::count(r.begin(), r.end(), "child.end"), 0);
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForARoutineStartedElsewhere) {
    RoutineHandle other = host->StartCoroutine(Child(&r, &live));
    auto waiter = [](RoutineHandle h, Record* r) -> Routine {
        co_await h;
        r->push_back("waiter.after");
    };
    host->SetEnabled(false);
    r.clear();
    host->StartCoroutine(waiter(other, &r));
    Frames(2);
    EXPECT_EQ(r, (Record{"child.end", "waiter.after"}));
    // A finished handle does not suspend at all.
    host->StartCoroutine(waiter(other, &r));
    // The waiter ran to its end inside `StartCoroutine`, with no tick in between.
    EXPECT_EQ(r.back(), "waiter.after");
    EXPECT_EQ(r.size(), 3u);
}

// Has no end of its own, so `live` drops only when something destroys the frame.
Routine Forever(int* live, int* ticks) {
    Guard g(live);
    for (;;) {
        co_await engine::WaitForNextFrame();
        ++*ticks;
    }
}

TEST_F(RoutineTest, RoutinesStopWithDeactivationDestroyAndStopAll) {
    host->StartCoroutine(Forever(&live, &ticks));
    host->StartCoroutine(Forever(&live, &ticks));
    Frames(2);
    // Two routines over two frames give 4; the next frame brings it to 6.
    EXPECT_EQ(ticks, 4);

    host->SetEnabled(false);  // disabling alone keeps routines running
    Frames(1);
    EXPECT_EQ(ticks, 6);

    host->gameObject()->SetActive(false);
    // Deactivating the object destroys the routines immediately, and activating it again below
    // does not bring them back.
    EXPECT_EQ(live, 0);
    Frames(1);
    EXPECT_EQ(ticks, 6);

    host->gameObject()->SetActive(true);
    RoutineHandle h = host->StartCoroutine(Forever(&live, &ticks));
    host->StopAllCoroutines();
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(h.IsDone());

    host->StartCoroutine(Forever(&live, &ticks));
    engine::Destroy(host->gameObject());
    // Checked without a tick: the routine ends during the `Destroy` call, not at the end of the
    // frame.
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectStartsNothing) {
    host->gameObject()->SetActive(false);
    RoutineHandle h = host->StartCoroutine(Forever(&live, &ticks));
    // The handle is empty but reports done, so code that polls it does not wait for something that
    // never began.
    EXPECT_FALSE(h);
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(Logged("Coroutine couldn't be started"));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsOwnRoutine) {
    auto failing = [](int* live) -> Routine {
        Guard g(live);
        co_await engine::WaitForNextFrame();
        throw std::runtime_error("routine failed");
    };
    RoutineHandle bad = host->StartCoroutine(failing(&live));
    host->StartCoroutine(Forever(&live, &ticks));
    auto badPredicate = [](int* stage) -> Routine {
        // The throw comes from the predicate and not from the routine's body, yet it ends this
        // routine alone, and the line after the wait is not reached.
        co_await engine::WaitUntil([]() -> bool { throw std::runtime_error("predicate failed"); });
        *stage = 1;
    };
    int stage = 0;
    host->StartCoroutine(badPredicate(&stage));
    Frames(2);
    EXPECT_TRUE(bad.IsDone());
    // The one guard left is that of `Forever`, which went on ticking through both failures.
    EXPECT_EQ(live, 1);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(stage, 0);
    EXPECT_TRUE(Logged("routine failed"));
    EXPECT_TRUE(Logged("predicate failed"));
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnObjectEndsAtItsNextWait) {
    auto selfDestroy = [](Recorder* host, Record* r) -> Routine {
        co_await engine::WaitForNextFrame();
        // The routine is running at this point, so it carries on to its next wait before it ends.
        // `host` is not used after this line.
        engine::Destroy(host->gameObject());
        r->push_back("after destroy");
        co_await engine::WaitForNextFrame();
        r->push_back("never");
    };
    host->StartCoroutine(selfDestroy(host, &r));
    Frames(3);
    EXPECT_EQ(std::count(r.begin(), r.end(), "after destroy"), 1);
    EXPECT_EQ(std::count(r.begin(), r.end(), "never"), 0);
}

TEST_F(RoutineTest, FixedStepWaitAndEngineOwnedRoutines) {
    int stage = 0;
    auto fixed = [](int* stage) -> Routine {
        co_await engine::WaitForFixedUpdate();
        *stage = 1;
    };
    engine->StartRoutine(fixed(&stage));
    // One tick of 0.01 is too short for a fixed step; the second makes up the time for one.
    engine->Tick(0.01f);
    EXPECT_EQ(stage, 0);
    engine->Tick(0.01f);
    EXPECT_EQ(stage, 1);

    RoutineHandle h = engine->StartRoutine(Forever(&live, &ticks));
    engine->Tick(0.01f);
    EXPECT_EQ(ticks, 1);
    // A routine started on the engine has no object to stop it, so it is ended through its handle.
    engine->StopRoutine(h);
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, SuspendedRoutinesAreDestroyedWithTheEngine) {
    host->StartCoroutine(Forever(&live, &ticks));
    engine->StartRoutine(Forever(&live, &ticks));
    EXPECT_EQ(live, 2);
    // The fixture's destructor resets the pointer again, which does nothing once it is empty.
    engine.reset();
    EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace engine_test
