#pragma once
// The screen sizes the display modes work on: the screen's size at start and the current render size. Both are
// read from the engine's screen on first use, as the class's static initialisation does.
#include "platform/engine/Vector.h"

class ScreenConst {
public:
    // The screen size in pixels at start.
    static engine::Vector2 RawResolution();
    // The render size in pixels; starts as RawResolution.
    static engine::Vector2 CurrResolution();
    static void SetCurrResolution(engine::Vector2 value);

    // Forgets the sizes, so that the next use reads the screen again (a new program in the same process).
    static void Reset();

private:
    static void EnsureInit();

    static inline bool initialised = false;
    static inline engine::Vector2 rawResolution;
    static inline engine::Vector2 currResolution;
};
