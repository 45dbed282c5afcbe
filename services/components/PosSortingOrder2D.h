#pragma once
// Takes its sprite renderer and measures the sprite's half size at start; editor aids clear the floor height
// and log. It changes no sorting order.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"

class PosSortingOrder2D : public engine::Behaviour {
public:
    float m_floorHeight = 0;
    float m_spriteHalfWidth = 0;
    float m_spriteHalfHeight = 0;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Start() override;
    // Sets the floor height to 0 and logs "ClearFloorHeight".
    void ClearFloorHeight();
    // Logs "DebugSortingOrder".
    void DebugSortingOrder();
};
