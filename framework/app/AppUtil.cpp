#include "framework/app/AppUtil.h"

#include <thread>

int32_t AppUtil::GetProcessorCount() {
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int32_t>(count);
}

int32_t AppUtil::GetMaxLoadCount() {
    return GetProcessorCount() + 1;
}

int32_t AppUtil::GetPreMaxLoadCount() {
    return 5;
}

void AppUtil::Vibrate() {
    // The headless engine has no vibration motor; a platform without one skips the setting.
}
