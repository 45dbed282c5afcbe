#pragma once
// The screen: its size in pixels (set by the driver or the test), the recorded resolution requests and the
// sleep timeout; the quality levels.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct SleepTimeout {
    static constexpr int32_t NeverSleep = -1;
    static constexpr int32_t SystemSetting = -2;
};

struct Resolution {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 60;
};

// "1080 x 1920 @ 60Hz".
std::string ToString(const Resolution& resolution);

class Screen {
public:
    static int32_t width();
    static int32_t height();
    static float dpi();
    static bool fullScreen();
    // The display's own size at 60 Hz: the size the driver or the test gave, which SetResolution does not change.
    static Resolution currentResolution();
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
    // The quality levels, lowest first: "Very Low", "Low", "Medium", "High", "Very High", "Ultra".
    static const std::vector<std::string>& names();
    // The level in force, an index into names(); "Medium" (2) at start.
    static int32_t GetQualityLevel();
    // An index outside names() changes nothing.
    static void SetQualityLevel(int32_t index, bool applyExpensiveChanges = true);
    // One level up or down; nothing at the highest or the lowest.
    static void IncreaseLevel(bool applyExpensiveChanges = false);
    static void DecreaseLevel(bool applyExpensiveChanges = false);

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
