#pragma once
// Turns its object about its own z axis every frame by speed * dir degrees per second of game time.
#include <cstdint>

#include "platform/engine/Behaviour.h"

class ZRotateProxy : public engine::Behaviour {
public:
    float speed = -80;
    int32_t dir = 1;

    void Update() override;
};
