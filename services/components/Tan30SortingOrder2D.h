#pragma once
// Measures its sprite's half size at start and, in the editor's scene view, marks the floor line of the sprite:
// a magenta line of the sprite's width centred on the object at height y - half height + floor height. It
// changes no sorting order.
#include "platform/engine/Behaviour.h"

class Tan30SortingOrder2D : public engine::Behaviour {
public:
    float m_floorHeight = 0;
    float m_spriteHalfWidth = 0;
    float m_spriteHalfHeight = 0;

    void Start() override;
    void OnDrawGizmos();
};
