/*
 * Finds or adds raycasters on cameras and answers what lies under a screen point or the first
 * touch. The touch queries build on GetPosRaycastResults, except IsPointerOnEventObj, which asks
 * the event system by finger. Each query raycasts anew and caches nothing, so repeated calls in
 * one frame repeat the work.
 */
#include "framework/event/EventUtil.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

namespace {

// Adds the raycaster when the camera's object has none, so even a plain Get can change the object.
// A null camera gives null.
template <typename T>
T* GetRaycaster(engine::Camera* camera) {
    if (!camera)
        return nullptr;
    return camera->gameObject()->GetOrAddComponent<T>();
}

template <typename T>
void SetEnabled(engine::Camera* camera, bool enabled) {
    // Disabling on a camera without a raycaster therefore first attaches one and then turns it
    // off.
    T* raycaster = GetRaycaster<T>(camera);
    if (raycaster && raycaster->enabled() != enabled)
        raycaster->SetEnabled(enabled);
}

}  // namespace

engine::Physics2DRaycaster* EventUtil::Get2DRaycaster(engine::Camera* camera) {
    return GetRaycaster<engine::Physics2DRaycaster>(camera);
}

engine::PhysicsRaycaster* EventUtil::Get3DRaycaster(engine::Camera* camera) {
    return GetRaycaster<engine::PhysicsRaycaster>(camera);
}

engine::GraphicRaycaster* EventUtil::GetUIRaycaster(engine::Camera* camera) {
    return GetRaycaster<engine::GraphicRaycaster>(camera);
}

void EventUtil::Set2DRaycasterEnabled(engine::Camera* camera, bool enabled) {
    SetEnabled<engine::Physics2DRaycaster>(camera, enabled);
}

void EventUtil::Set3DRaycasterEnabled(engine::Camera* camera, bool enabled) {
    SetEnabled<engine::PhysicsRaycaster>(camera, enabled);
}

void EventUtil::SetUIRaycasterEnabled(engine::Camera* camera, bool enabled) {
    SetEnabled<engine::GraphicRaycaster>(camera, enabled);
}

// One list serves all handler kinds, so a click pass started inside a drag pass still sees the
// objects the outer pass is delivering to. Entries are pushed and popped around each delivery, so
// it works as a stack.
std::vector<engine::GameObject*>& EventUtil::Delivering() {
    static std::vector<engine::GameObject*> delivering;
    return delivering;
}

void EventUtil::ExecuteClickEvent(engine::GameObject* go) {
    // The event is given neither a position nor a press object, so click handlers cannot rely on
    // them here.
    engine::PointerEventData data(engine::InputEventSystem::current());
    engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(go, data, &engine::ExecuteEvents::pointerClickHandler);
}

std::vector<engine::RaycastResult> EventUtil::GetPosRaycastResults(float x, float y) {
    std::vector<engine::RaycastResult> results;
    engine::InputEventSystem* system = engine::InputEventSystem::current();
    if (!system)
        return results;
    engine::PointerEventData data(system);
    data.position = {x, y};
    system->RaycastAll(data, results);
    return results;
}

engine::GameObject* EventUtil::GetTopRaycastResult() {
    // GetTouch(0) needs a touch to exist; with mouse input alone and no touch reported, the result
    // is null.
    if (engine::Input::touchCount() == 0)
        return nullptr;
    const engine::Vector2 pos = engine::Input::GetTouch(0).position;
    const auto results = GetPosRaycastResults(pos.x, pos.y);
    // The results come nearest first, so the front one is the topmost object.
    return results.empty() ? nullptr : results.front().gameObject.Get();
}

bool EventUtil::HasRaycastResult() {
    if (engine::Input::touchCount() == 0)
        return false;
    const engine::Vector2 pos = engine::Input::GetTouch(0).position;
    return !GetPosRaycastResults(pos.x, pos.y).empty();
}

bool EventUtil::IsPointerOnEventObj() {
    engine::InputEventSystem* system = engine::InputEventSystem::current();
    if (!system || engine::Input::touchCount() == 0)
        return false;
    // Asks by the touch's finger id and not by its index 0, since the two can differ once an
    // earlier finger has lifted.
    return system->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}
