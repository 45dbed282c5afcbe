#pragma once
#include "platform/engine/Vector.h"

class VectorConst {
public:
    static constexpr engine::Vector2 HalfV2{0.5f, 0.5f};
    // Mirrors a scale on the x axis.
    static constexpr engine::Vector3 XMirrorV3{-1, 1, 1};
};
