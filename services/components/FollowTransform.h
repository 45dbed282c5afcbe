#pragma once
// Keeps its object at the target's world position, from start and every frame; without a target, nothing.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

class FollowTransform : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;

    void Start() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow();
};
