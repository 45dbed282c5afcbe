#pragma once
// The screen: its size in pixels (set by the driver or the test), the recorded resolution requests and the
// sleep timeout.
#include <cstdint>

namespace engine {

struct SleepTimeout {
    static constexpr int32_t NeverSleep = -1;
    static constexpr int32_t SystemSetting = -2;
};

class Screen {
public:
    static int32_t width();
    static int32_t height();
    static float dpi();
    static bool fullScreen();
    // Changes the render size at once; every call is counted.
    static void SetResolution(int32_t width, int32_t height, bool fullScreen);
    static int32_t ResolutionChangeCount();
    static int32_t sleepTimeout();
    static void SetSleepTimeout(int32_t value);

    // The device's screen (tests and the driver).
    static void SetSize(int32_t width, int32_t height);
    static void SetDpi(float dpi);

private:
    friend class Engine;
    static void Reset(int32_t width, int32_t height);
};

class QualitySettings {
public:
    static int32_t vSyncCount();
    static void SetVSyncCount(int32_t value);
    static int32_t antiAliasing();
    static void SetAntiAliasing(int32_t value);
    static float lodBias();
    static void SetLodBias(float value);

private:
    friend class Engine;
    static void Reset();
};

}  // namespace engine
