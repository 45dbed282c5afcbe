/*
 * Asks the physics engine what lies under the pointer or around a point. Both ray tests build a
 * ray from the camera through the current mouse position, cast it without a distance limit against
 * the layers in the mask, and compare a hit with the given object. The sphere queries pass their
 * arguments straight on.
 */
#include "services/engine/PhysicsUtil.h"

#include "platform/engine/Input.h"

namespace {

// Compares object identity, so a collider on a child of `go` does not count. A null on either side
// gives false, never a match of null with null.
bool Belongs(const engine::BoxCollider* collider, const engine::GameObject* go) {
    return collider && go && collider->gameObject() == go;
}

}  // namespace

bool PhysicsUtil::RaycastGameObject(const engine::Camera* camera, int32_t mask, const engine::GameObject* go) {
    if (!engine::IsAlive(camera))
        return false;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    engine::RaycastHit hit;
    // The order matters: `hit` is looked at only after Raycast has reported a hit.
    return engine::Physics::Raycast(ray, hit, engine::Physics::Infinity, mask) && Belongs(hit.collider, go);
}

bool PhysicsUtil::RaycastGameObject_NonAlloc(std::span<engine::RaycastHit> results, const engine::Camera* camera,
                                             int32_t mask, const engine::GameObject* go) {
    if (!engine::IsAlive(camera))
        return false;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    const int32_t count = engine::Physics::RaycastNonAlloc(ray, results, engine::Physics::Infinity, mask);
    // The count is tested first because the caller's buffer may be empty or still hold entries
    // from an earlier cast.
    return count > 0 && Belongs(results[0].collider, go);
}

bool PhysicsUtil::Check(engine::Vector3 position, float radius, int32_t layerMask) {
    return engine::Physics::CheckSphere(position, radius, layerMask);
}

int32_t PhysicsUtil::OverlapSphere_NonAlloc(engine::Vector3 position, float radius,
                                            std::span<engine::BoxCollider*> results, int32_t layerMask) {
    return engine::Physics::OverlapSphereNonAlloc(position, radius, results, layerMask);
}
