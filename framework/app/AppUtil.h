#pragma once
// Processor and load counts, and the one-shot vibration.
#include <cstdint>

class AppUtil {
public:
    // The device's processor count (at least 1).
    static int32_t GetProcessorCount();
    // Processor count + 1.
    static int32_t GetMaxLoadCount();
    // The number of concurrent preloads.
    static int32_t GetPreMaxLoadCount();
    static void Vibrate();
};
