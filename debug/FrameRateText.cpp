/*
 * Formats the smoothed frame rate: 0.04 s gives "25", and zero is never divided.
 */
#include "debug/FrameRateText.h"

#include "platform/engine/Time.h"
#include "platform/runtime/Format.h"

std::string FrameRateText() {
    const float frameTime = engine::Time::SmoothDeltaTime();
    return runtime::Format("{0:F0}", frameTime > 0 ? 1.0f / frameTime : 0.0f);
}
