/*
 * Copies position only; the object's own rotation and scale stay.
 */
#include "services/components/FollowTransform.h"

void FollowTransform::Follow() {
    if (const engine::Transform* followed = target.Get())
        transform()->SetPosition(followed->position());
}
