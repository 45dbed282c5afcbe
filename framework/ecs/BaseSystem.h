#pragma once
// A system: the logic of a world, bound to it. The world calls its steps; every step is empty here.
#include "framework/ecs/BaseECSWorld.h"
#include "platform/engine/Object.h"

class BaseSystem {
public:
    virtual ~BaseSystem() = default;

    // Reads null when the system has no world or its world has been destroyed.
    engine::Ref<BaseECSWorld> baseWorld;

    virtual void Init() {}
    virtual void Dispose() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}

    BaseSystem() = default;
    explicit BaseSystem(BaseECSWorld* world) : baseWorld(world) {}
};
