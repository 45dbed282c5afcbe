/*
 * Takes the engine's screen size at first use and derives the ratios and the size text from it.
 * Accessors go through EnsureInit before touching the shared static fields, and Reset lowers the
 * flag so that the next one starts afresh.
 */
#include "services/camera/ScreenConst.h"

#include "platform/engine/Screen.h"
#include "platform/runtime/Format.h"

engine::Vector2 ScreenConst::RawResolution() {
    EnsureInit();
    return rawResolution;
}

engine::Vector2 ScreenConst::CurrResolution() {
    EnsureInit();
    return currResolution;
}

void ScreenConst::SetCurrResolution(engine::Vector2 value) {
    // Without this, the first later read would initialise and overwrite the value set here with
    // the screen size.
    EnsureInit();
    currResolution = value;
}

float ScreenConst::CurrAspectRatio() {
    EnsureInit();
    return currAspectRatio;
}

const std::string& ScreenConst::CurrResolutionInfo() {
    EnsureInit();
    return currResolutionInfo;
}

float ScreenConst::WidthRatio() {
    EnsureInit();
    return widthRatio;
}

float ScreenConst::HeightRatio() {
    EnsureInit();
    return heightRatio;
}

void ScreenConst::Reset() {
    initialised = false;
    rawResolution = {};
    currResolution = {};
    currAspectRatio = 0;
    currResolutionInfo.clear();
    widthRatio = 0;
    heightRatio = 0;
}

void ScreenConst::EnsureInit() {
    if (initialised)
        return;
    initialised = true;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    rawResolution = {w, h};
    currResolution = rawResolution;
    // A 1080 by 2340 screen gives about 2.17; a width of 0 gives 0 instead of dividing by it.
    currAspectRatio = w > 0 ? h / w : 0;
    currResolutionInfo = runtime::Format("{0}x{1}", currResolution.x, currResolution.y);
    widthRatio = w / StandardWidth;
    heightRatio = h / StandardHeight;
}
