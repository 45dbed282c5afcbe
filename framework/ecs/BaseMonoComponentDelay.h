#pragma once
// An engine component that belongs to a deferred-removal entity.
#include "framework/ecs/BaseEntityDelay.h"
#include "platform/engine/Behaviour.h"

class BaseMonoComponentDelay : public engine::Behaviour {
public:
    BaseEntityDelay* baseEntity = nullptr;

    virtual void Dispose() {}

protected:
    BaseMonoComponentDelay() = default;
};
