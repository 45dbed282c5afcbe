/*
 * Holds the screen and quality settings as plain values in two process-wide states, which the
 * static getters and setters read and write. No call here reaches a real display: a setter's
 * effect is what later getters report. Values persist until overwritten or Reset.
 */
#include "platform/engine/Screen.h"

namespace engine {

namespace {
// The current size and the display size are kept apart, because SetResolution changes only the
// first.
struct ScreenState {
    int32_t width = 720;
    int32_t height = 1280;
    int32_t displayWidth = 720;
    int32_t displayHeight = 1280;
    float dpi = 0;
    bool fullScreen = true;
    int32_t resolutionChanges = 0;
    int32_t sleepTimeout = SleepTimeout::SystemSetting;
};

struct QualityState {
    int32_t vSyncCount = 1;
    int32_t antiAliasing = 0;
    float lodBias = 1;
    int32_t level = 2;
};

// Built on first use, so it is ready even for a caller running during static initialization.
ScreenState& S() {
    static ScreenState state;
    return state;
}

QualityState& Q() {
    static QualityState state;
    return state;
}
}  // namespace

int32_t Screen::width() {
    return S().width;
}
int32_t Screen::height() {
    return S().height;
}
float Screen::dpi() {
    return S().dpi;
}
bool Screen::fullScreen() {
    return S().fullScreen;
}

std::string ToString(const Resolution& resolution) {
    return std::to_string(resolution.width) + " x " + std::to_string(resolution.height) + " @ " +
           std::to_string(resolution.refreshRate) + "Hz";
}

// Reports the display, not the size set by SetResolution: from the defaults, after
// SetResolution(360, 640, true), width() is 360 while this still gives 720 x 1280. The refresh
// rate is fixed at 60.
Resolution Screen::currentResolution() {
    return Resolution{S().displayWidth, S().displayHeight, 60};
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullScreen) {
    S().width = width;
    S().height = height;
    S().fullScreen = fullScreen;
    S().resolutionChanges++;
}

int32_t Screen::ResolutionChangeCount() {
    return S().resolutionChanges;
}
int32_t Screen::sleepTimeout() {
    return S().sleepTimeout;
}
void Screen::SetSleepTimeout(int32_t value) {
    S().sleepTimeout = value;
}

// Changes the display itself, so both sizes move together and the resolution change count stays as
// it is.
void Screen::SetSize(int32_t width, int32_t height) {
    S().width = width;
    S().height = height;
    S().displayWidth = width;
    S().displayHeight = height;
}

void Screen::SetDpi(float dpi) {
    S().dpi = dpi;
}

// The defaults come first, as they would overwrite the new size; dpi, sleep timeout and the change
// count are reset as well.
void Screen::Reset(int32_t width, int32_t height) {
    S() = ScreenState{};
    SetSize(width, height);
}

int32_t QualitySettings::vSyncCount() {
    return Q().vSyncCount;
}
void QualitySettings::SetVSyncCount(int32_t value) {
    Q().vSyncCount = value;
}
int32_t QualitySettings::antiAliasing() {
    return Q().antiAliasing;
}
void QualitySettings::SetAntiAliasing(int32_t value) {
    Q().antiAliasing = value;
}
float QualitySettings::lodBias() {
    return Q().lodBias;
}
void QualitySettings::SetLodBias(float value) {
    Q().lodBias = value;
}
const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> levels = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return levels;
}
int32_t QualitySettings::GetQualityLevel() {
    return Q().level;
}
// An index outside 0 to 5 is ignored, which also stops the stepping calls at the ends: increasing
// from 5 asks for 6 and leaves the level at 5.
void QualitySettings::SetQualityLevel(int32_t index, bool) {
    if (index >= 0 && index < static_cast<int32_t>(names().size()))
        Q().level = index;
}
void QualitySettings::IncreaseLevel(bool applyExpensiveChanges) {
    SetQualityLevel(Q().level + 1, applyExpensiveChanges);
}
void QualitySettings::DecreaseLevel(bool applyExpensiveChanges) {
    SetQualityLevel(Q().level - 1, applyExpensiveChanges);
}
void QualitySettings::Reset() {
    Q() = QualityState{};
}

}  // namespace engine
