#pragma once
// The design reference (720 by 1280 at 100 pixels per world unit) and the real screen's size and ratios. The
// screen values are read from the engine's screen once, at first use, as the class's static initialisation
// does; only CurrResolution changes afterwards (the display modes rewrite it).
#include <cstdint>
#include <string>

#include "platform/engine/Vector.h"

class ScreenConst {
public:
    static constexpr int32_t PixelsPerUnit = 100;
    static constexpr int32_t StandardWidth = 720;
    static constexpr int32_t StandardHeight = 1280;
    static constexpr int32_t MaxWidth = 1080;
    static constexpr int32_t MaxHeight = 1920;
    static constexpr float MaxLowerFactor = 0.85f;
    static constexpr int32_t MatchWidth = 0;
    static constexpr int32_t MatchHeight = 1;

    static inline const engine::Vector2 StandardResolution{720, 1280};
    // 1280 × 0.5 / 100.
    static constexpr float OrthographicSize_1280H = 1280 * 0.5f / 100;
    // Height over width of the design.
    static constexpr float StandardAspectRatio = 1280.0f / 720.0f;

    // The screen size in pixels at start.
    static engine::Vector2 RawResolution();
    // The render size in pixels; starts as RawResolution.
    static engine::Vector2 CurrResolution();
    static void SetCurrResolution(engine::Vector2 value);
    // Height over width of the screen at start.
    static float CurrAspectRatio();
    // "{0}x{1}" of the render size at start, e.g. "1080x2340".
    static const std::string& CurrResolutionInfo();
    static float WidthRatio();
    static float HeightRatio();

    // Forgets the sizes, so that the next use reads the screen again (a new program in the same process).
    static void Reset();

private:
    static void EnsureInit();

    static inline bool initialised = false;
    static inline engine::Vector2 rawResolution;
    static inline engine::Vector2 currResolution;
    static inline float currAspectRatio = 0;
    static inline std::string currResolutionInfo;
    static inline float widthRatio = 0;
    static inline float heightRatio = 0;
};
