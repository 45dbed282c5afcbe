/*
 * Attaches and removes the three penetrater components through four shared templates, so the
 * public methods only choose the class. The component overloads step to the owning object and
 * reuse the object overloads. Attaching is idempotent: a second call on the same object returns
 * the component already there.
 */
#include "framework/event/ClickPenetrater.h"
#include "framework/event/DragPenetrater.h"
#include "framework/event/EventPenetrater.h"
#include "services/engine/EngineUtil.h"

namespace {

template <typename C>
C* GetOrAdd(engine::GameObject* go) {
    // A target that fails IsAlive yields null instead of an error, so callers must check the
    // result before using it.
    return engine::IsAlive(go) ? go->GetOrAddComponent<C>() : nullptr;
}

template <typename C>
C* GetOrAdd(engine::Component* component) {
    return engine::IsAlive(component) ? GetOrAdd<C>(component->gameObject()) : nullptr;
}

template <typename C>
void RemoveFrom(engine::GameObject* go) {
    // A target that is not alive is skipped silently, and nothing tells the caller whether a
    // component was removed.
    if (engine::IsAlive(go))
        EngineUtil::Destroy(go->GetComponent<C>());
}

template <typename C>
void RemoveFrom(engine::Component* component) {
    if (engine::IsAlive(component))
        RemoveFrom<C>(component->gameObject());
}

}  // namespace

ClickPenetrater* ClickPenetrater::Add(engine::GameObject* go) {
    return GetOrAdd<ClickPenetrater>(go);
}
ClickPenetrater* ClickPenetrater::Add(engine::Component* component) {
    return GetOrAdd<ClickPenetrater>(component);
}
void ClickPenetrater::Remove(engine::GameObject* go) {
    RemoveFrom<ClickPenetrater>(go);
}
void ClickPenetrater::Remove(engine::Component* component) {
    RemoveFrom<ClickPenetrater>(component);
}

DragPenetrater* DragPenetrater::Add(engine::GameObject* go) {
    return GetOrAdd<DragPenetrater>(go);
}
// Despite its name this attaches the component when it is missing, just as Add does for an object.
DragPenetrater* DragPenetrater::Get(engine::Component* component) {
    return GetOrAdd<DragPenetrater>(component);
}
void DragPenetrater::Remove(engine::GameObject* go) {
    RemoveFrom<DragPenetrater>(go);
}
void DragPenetrater::Remove(engine::Component* component) {
    RemoveFrom<DragPenetrater>(component);
}

// Not a plain query: looking up an object without the component adds one.
EventPenetrater* EventPenetrater::Get(engine::GameObject* go) {
    return GetOrAdd<EventPenetrater>(go);
}
EventPenetrater* EventPenetrater::Get(engine::Component* component) {
    return GetOrAdd<EventPenetrater>(component);
}
void EventPenetrater::Remove(engine::GameObject* go) {
    RemoveFrom<EventPenetrater>(go);
}
void EventPenetrater::Remove(engine::Component* component) {
    RemoveFrom<EventPenetrater>(component);
}
