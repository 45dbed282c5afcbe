#pragma once
// The static attaching operations shared by the input components: the object's one component of the class,
// added first when it has none, and (for listeners) the same with a 2D or 3D box collider made sure of first.
#include "platform/engine/Colliders.h"
#include "platform/engine/GameObject.h"

template <typename C>
struct ListenerAttach {
    static C* Get(engine::GameObject* go) {
        if (!engine::IsAlive(go))
            return nullptr;
        return go->GetOrAddComponent<C>();
    }
    static C* Get(engine::Component* component) {
        return engine::IsAlive(component) ? Get(component->gameObject()) : nullptr;
    }
};

template <typename C>
struct ColliderListenerAttach : ListenerAttach<C> {
    using ListenerAttach<C>::Get;

    // With isAutoCreateCollider, an object without a 2D box collider gets one; then the object's listener.
    static C* GetForm2D(engine::GameObject* go, bool isAutoCreateCollider) {
        return GetWith<engine::BoxCollider2D>(go, isAutoCreateCollider);
    }
    static C* GetForm2D(engine::Component* component, bool isAutoCreateCollider) {
        return engine::IsAlive(component) ? GetForm2D(component->gameObject(), isAutoCreateCollider) : nullptr;
    }
    static C* GetForm3D(engine::GameObject* go, bool isAutoCreateCollider) {
        return GetWith<engine::BoxCollider>(go, isAutoCreateCollider);
    }
    static C* GetForm3D(engine::Component* component, bool isAutoCreateCollider) {
        return engine::IsAlive(component) ? GetForm3D(component->gameObject(), isAutoCreateCollider) : nullptr;
    }

private:
    template <typename Collider>
    static C* GetWith(engine::GameObject* go, bool isAutoCreateCollider) {
        if (!engine::IsAlive(go))
            return nullptr;
        if (isAutoCreateCollider && !go->GetComponent<Collider>())
            go->AddComponent<Collider>();
        return Get(go);
    }
};

// Adds a new collider of the kind unless `remembered` still holds one the component added before.
template <typename Collider>
Collider* RememberedCollider(engine::GameObject* go, engine::Ref<Collider>& remembered) {
    if (Collider* existing = remembered.Get())
        return existing;
    Collider* collider = go->AddComponent<Collider>();
    remembered = collider;
    return collider;
}
