/*
 * Keeps the engine's clock in one static state, which the getters read and BeginFrame advances by
 * one frame per call. The fixed time is stored separately through SetFixedTime, and Reset puts the
 * clock and the settings back to their defaults.
 */
#include "platform/engine/Time.h"

#include "platform/runtime/Exceptions.h"

namespace engine {

namespace {
// The running totals are doubles so that small frame steps still add up after a long run; the
// float getters narrow them only on return.
struct TimeState {
    double gameTime = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    int32_t frameCount = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
};

// The share of the way to the frame's delta that the smoothed delta moves each frame.
constexpr float kSmoothing = 0.2f;

TimeState& State() {
    static TimeState state;
    return state;
}
}  // namespace

float Time::GameTime() {
    return static_cast<float>(State().gameTime);
}
double Time::GameTimeAsDouble() {
    return State().gameTime;
}
float Time::UnscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::UnscaledTimeAsDouble() {
    return State().unscaledTime;
}
float Time::DeltaTime() {
    return State().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::SmoothDeltaTime() {
    return State().smoothDeltaTime;
}
float Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::FixedTime() {
    return static_cast<float>(State().fixedTime);
}
int32_t Time::FrameCount() {
    return State().frameCount;
}
float Time::TimeScale() {
    return State().timeScale;
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(State().unscaledTime);
}
float Time::MaximumDeltaTime() {
    return State().maximumDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(seconds > 0))
        throw runtime::ArgumentException("The fixed delta time must be greater than 0.");
    State().fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0))
        throw runtime::ArgumentException("The time scale must not be negative.");
    State().timeScale = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0))
        throw runtime::ArgumentException("The maximum delta time must be greater than 0.");
    State().maximumDeltaTime = seconds;
}

void Time::Reset() {
    State() = TimeState{};
}

void Time::BeginFrame(float dt) {
    TimeState& s = State();
    // A negative or NaN step counts as a frame of zero length.
    if (!(dt >= 0))
        dt = 0;
    s.frameCount++;
    s.unscaledDeltaTime = dt;
    // Uses the scale in force now, so a later SetTimeScale shows from the next frame on.
    s.deltaTime = dt * s.timeScale;
    // The first frame seeds the average, which would otherwise climb from 0. After that, a
    // smoothed 0.02 with a delta of 0.03 becomes 0.02 + 0.01 * 0.2 = 0.022.
    s.smoothDeltaTime =
        s.frameCount == 1 ? s.deltaTime : s.smoothDeltaTime + (s.deltaTime - s.smoothDeltaTime) * kSmoothing;
    s.unscaledTime += dt;
    s.gameTime += static_cast<double>(dt) * s.timeScale;
}

void Time::SetFixedTime(double value) {
    State().fixedTime = value;
}

}  // namespace engine
