#pragma once
// The world of an entity-system level: a component on an engine object that owns the level's entities and
// systems, makes its systems and calls their steps itself. Every engine step is empty here.
#include "platform/engine/Behaviour.h"

class BaseECSWorld : public engine::Behaviour {
public:
    void Awake() override {}
    void Start() override {}
    void OnDestroy() override {}
    void Update() override {}
    void LateUpdate() override {}
    void FixedUpdate() override {}

protected:
    BaseECSWorld() = default;
};
