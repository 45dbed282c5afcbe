#pragma once
// Widens a background camera, when it starts, so that at least devWidth world units are visible across.
#include "platform/engine/Behaviour.h"

class Camera2DBGAdaptive : public engine::Behaviour {
public:
    float devWidth = 6.4f;
    float devHeight = 9.6f;

    void Start() override;
};
