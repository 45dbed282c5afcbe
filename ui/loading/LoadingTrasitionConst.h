#pragma once
// The numbers of the loading bar window.
#include <cstdint>

#include "platform/engine/Vector.h"

class LoadingTrasitionConst {
public:
    static constexpr float loadingTraTime = 0.5f;  // seconds of each progress step
    static constexpr int32_t RotateAngle = 1080;   // spinner degrees at 100 percent
    static inline const engine::Vector2 target{391, 0};
};
