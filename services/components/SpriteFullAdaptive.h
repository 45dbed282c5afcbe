#pragma once
// Stretches its sprite over the main camera's whole view: when it wakes it draws the sprite late among the
// transparent objects (render queue 2980) and places and scales it to fill what the camera shows `distance`
// units in front of it.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"

class SpriteFullAdaptive : public engine::Behaviour {
public:
    static constexpr int32_t RenderQueue = 2980;

    float distance = 1;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Awake() override;
    // Turns the main camera to no rotation and fits the sprite to its view; without a main camera, nothing.
    void DoAdaptive();
};
