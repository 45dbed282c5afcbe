#include "services/camera/ScreenConst.h"

#include "platform/engine/Screen.h"

engine::Vector2 ScreenConst::RawResolution() {
    EnsureInit();
    return rawResolution;
}

engine::Vector2 ScreenConst::CurrResolution() {
    EnsureInit();
    return currResolution;
}

void ScreenConst::SetCurrResolution(engine::Vector2 value) {
    EnsureInit();
    currResolution = value;
}

void ScreenConst::Reset() {
    initialised = false;
    rawResolution = {};
    currResolution = {};
}

void ScreenConst::EnsureInit() {
    if (initialised)
        return;
    initialised = true;
    rawResolution = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    currResolution = rawResolution;
}
