#pragma once
// Constants and shared points of the reward layer.
#include "platform/engine/Vector.h"

class RewardConst {
public:
    // Root UI point where the reward fly-ins start: the congratulation window's reward picture, written
    // after each open of that window.
    static inline engine::Vector2 CongratulationChestPos{};
};
