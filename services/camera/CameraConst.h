#pragma once
// Camera depths and positions. The game world sits around (100, 100) and the UI around (10000, 10000), far
// apart in world space.
#include "platform/engine/Vector.h"

class CameraConst {
public:
    static constexpr float MainDepth = 0;
    static constexpr float UICameraDepth = 10;
    static constexpr float CameraZPos = 0;
    static constexpr float CameraPosValue = 100;
    static constexpr float UICameraPosValue = 10000;
    static inline const engine::Vector3 MainCameraPos{CameraPosValue, CameraPosValue, CameraZPos};
    static inline const engine::Vector3 UICameraPos{UICameraPosValue, UICameraPosValue, CameraZPos};
};
