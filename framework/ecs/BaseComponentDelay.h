#pragma once
// A plain component of a deferred-removal entity; it carries the destroyed flag itself.
#include "framework/ecs/BaseEntityDelay.h"
#include "framework/pool/DelayItem.h"

class BaseComponentDelay : public DelayItem {
public:
    BaseEntityDelay* baseEntity = nullptr;

    virtual void Dispose() {}
};
