#pragma once
// A plain component attached to an entity, which owns it and outlives it.
#include "framework/ecs/BaseEntity.h"

class BaseComponent {
public:
    virtual ~BaseComponent() = default;

    BaseEntity* baseEntity = nullptr;

    virtual void Dispose() {}
};
