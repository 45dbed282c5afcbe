#pragma once
// Frame time. Every value is fixed for the whole frame: it changes only at the start of Engine::Tick.
// Game time advances by the frame's delta times the time scale (so it stands still at time scale 0);
// unscaled time by the delta alone. Without a running Engine everything reads 0 (time scale 1).
#include <cstdint>

namespace engine {

// Waits and delays fall due within this many seconds of their time, so that float frame steps adding up to a
// delay (five steps of 0.02 for 0.1) reach it.
inline constexpr double kTimeTolerance = 1e-6;

class Time {
public:
    static float GameTime();  // the engine's "time"
    static double GameTimeAsDouble();
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // The frame's delta smoothed over the recent frames: the first frame's delta, then each frame moves it a fifth
    // of the way to its delta (so a steady frame rate gives exactly its delta).
    static float SmoothDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float FixedTime();
    static int32_t FrameCount();  // frames begun: 0 before the first Tick, 1 during it
    static float TimeScale();
    // Negative values are refused (runtime::ArgumentException).
    static void SetTimeScale(float scale);
    // Unscaled seconds since the engine started, advanced by the frames' deltas (simulated or real).
    static float RealtimeSinceStartup();
    // The cap on the fixed steps of one frame, in seconds of game time (default 1/3).
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame(float dt);
    static void SetFixedTime(double value);
};

}  // namespace engine
