#pragma once
// The named colours of the common windows, parsed from their texts at start-up by Init.
#include "platform/engine/Color.h"

class ColorConst {
public:
    static constexpr const char* AllWhiteStr = "#FFFFFFFF";
    static constexpr const char* HalfWhiteStr = "#FFFFFF80";
    static constexpr const char* AllBlackStr = "#000000FF";
    static constexpr const char* RedStr = "#ff4348";
    static constexpr const char* GreenStr = "#7dfc46";
    static constexpr const char* BlueStr = "#27bbe5FF";

    // All channels 0 until Init has run.
    static inline engine::Color AllWhite{0, 0, 0, 0};
    static inline engine::Color HalfWhite{0, 0, 0, 0};
    static inline engine::Color AllBlack{0, 0, 0, 0};
    static inline engine::Color Red{0, 0, 0, 0};
    static inline engine::Color Green{0, 0, 0, 0};
    static inline engine::Color Blue{0, 0, 0, 0};

    static void Init();
};
