#pragma once
// The open argument of the coin-spend text, and the direction of its drift.
#include <cstdint>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

enum class TextAniType : int32_t { Up = 0, Down = 1 };

class ConsumeCoinData {
public:
    std::string content;
    // Start point in root UI coordinates (x and y used).
    engine::Vector3 uiPos{0, 0, 0};
    int32_t fontSize = 32;
    float duration = 1.5f;
    TextAniType aniType = TextAniType::Down;
    engine::Color color{0.8f, 0.16f, 0.16f, 1};
};
