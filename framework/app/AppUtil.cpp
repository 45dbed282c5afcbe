/*
 * Derives a load limit from the processor count and forwards vibration to the engine.
 */
#include "framework/app/AppUtil.h"

#include <thread>

#include "platform/engine/Handheld.h"

int32_t AppUtil::GetProcessorCount() {
    const unsigned count = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; that becomes 1, so
    // GetMaxLoadCount is at least 2.
    return count == 0 ? 1 : static_cast<int32_t>(count);
}

int32_t AppUtil::GetMaxLoadCount() {
    return GetProcessorCount() + 1;
}

int32_t AppUtil::GetPreMaxLoadCount() {
    return 5;
}

void AppUtil::Vibrate() {
    engine::Handheld::Vibrate();
}
