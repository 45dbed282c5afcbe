#pragma once
// Where a box collider's centre lies in the world.
#include "platform/engine/Colliders.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

class ColliderUtil {
public:
    // The transform's world position, rotation and overall scale, as a translation-rotation-scale matrix,
    // applied to the collider's centre (x, y, z, 1).
    static engine::Vector3 GetBoxColliderCenterPos(const engine::Transform* transform,
                                                   const engine::BoxCollider* boxCollider);
};
