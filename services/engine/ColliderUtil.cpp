/*
 * Turns a box collider's local centre into a world point, and throws when either argument is
 * missing or destroyed.
 */
#include "services/engine/ColliderUtil.h"

#include "platform/runtime/Exceptions.h"

engine::Vector3 ColliderUtil::GetBoxColliderCenterPos(const engine::Transform* transform,
                                                      const engine::BoxCollider* boxCollider) {
    if (!engine::IsAlive(transform) || !engine::IsAlive(boxCollider))
        throw runtime::NullReferenceException("GetBoxColliderCenterPos: the transform or the collider is missing");
    // Scale comes first, then rotation, then position: centre (1, 0, 0), scale (2, 1, 1), a 90
    // degree z turn and position (10, 0, 0) give (10, 2, 0).
    return transform->position() +
           transform->rotation() * engine::Vector3::Scale(transform->lossyScale(), boxCollider->center);
}
