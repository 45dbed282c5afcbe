#pragma once
// An engine component that belongs to an entity.
#include "framework/ecs/BaseEntity.h"
#include "platform/engine/Behaviour.h"

class BaseMonoComponent : public engine::Behaviour {
public:
    BaseEntity* baseEntity = nullptr;

    virtual void Dispose() {}

protected:
    BaseMonoComponent() = default;
};
