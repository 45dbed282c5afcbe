#include "framework/event/EventUtil.h"

#include "platform/engine/GameObject.h"

namespace {

template <typename T>
T* GetRaycaster(engine::Camera* camera) {
    if (!camera)
        return nullptr;
    return camera->gameObject()->GetOrAddComponent<T>();
}

template <typename T>
void SetEnabled(engine::Camera* camera, bool enabled) {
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
