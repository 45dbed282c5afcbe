// Frame time and the settable wall clock.
#include "platform/engine/Time.h"

#include "platform/engine/Clock.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Exceptions.h"
#include "tests/engine/CoreFixture.h"

namespace engine_test {
namespace {

using engine::Time;

// Ticks three frames of half a second at scales 1, 0.5 and 0, and compares the scaled times with
// the unscaled ones.
TEST_F(CoreTest, TimeAdvancesOncePerFrameAndScalesOnlyGameTime) {
    struct Sampler : engine::Behaviour {
        // No game time in this test is negative, so -1 would show that a hook was not called.
        float atUpdate = -1, atLate = -1;
        void Update() override { atUpdate = Time::GameTime(); }
        void LateUpdate() override { atLate = Time::GameTime(); }
    };
    auto* s = engine::GameObject::Create("S")->AddComponent<Sampler>();
    EXPECT_EQ(Time::FrameCount(), 0);
    engine->Tick(0.5f);
    EXPECT_EQ(Time::FrameCount(), 1);
    // Time has already moved when Update runs, and it does not move again before LateUpdate.
    EXPECT_FLOAT_EQ(s->atUpdate, 0.5f);
    EXPECT_FLOAT_EQ(s->atLate, 0.5f);

    Time::SetTimeScale(0.5f);
    engine->Tick(0.5f);
    // The second frame adds 0.5 * 0.5 = 0.25 to the first 0.5, while unscaled time reaches 0.5 +
    // 0.5 = 1.0.
    EXPECT_FLOAT_EQ(Time::GameTime(), 0.75f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 1.0f);

    Time::SetTimeScale(0);
    engine->Tick(0.5f);
    // At scale 0 game time stands still at 0.75, yet the frame is counted.
    EXPECT_FLOAT_EQ(Time::GameTime(), 0.75f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_THROW(Time::SetTimeScale(-1), runtime::ArgumentException);
}

TEST_F(CoreTest, ASetWallClockMovesWithTheFrames) {
    EXPECT_FALSE(engine::Clock::IsSimulated());
    engine::Clock::SetNowUnixMs(1'700'000'000'000);
    engine->Tick(0.25f);
    // A quarter of a second adds 250 ms to the time that was set.
    EXPECT_EQ(engine::Clock::NowUnixMs(), 1'700'000'000'250);
    EXPECT_EQ(runtime::Clock::NowUnixMilliseconds(), 1'700'000'000'250);  // the runtime's dates follow it
    Time::SetTimeScale(0);                                                // the wall clock is not game time
    engine->Tick(1.0f);
    // One more second gives 1'700'000'001'250 ms, and the seconds drop the remaining 250 ms.
    EXPECT_EQ(engine::Clock::NowUnixSeconds(), 1'700'000'001);
    engine::Clock::AdvanceMs(-2'000);
    // A negative step moves the clock back: 1'700'000'001'250 - 2'000.
    EXPECT_EQ(engine::Clock::NowUnixMs(), 1'699'999'999'250);
    engine.reset();  // the engine's end puts the system clock back
    EXPECT_FALSE(engine::Clock::IsSimulated());
}

}  // namespace
}  // namespace engine_test
