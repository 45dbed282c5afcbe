#pragma once
// Box colliders for the event system's physics raycasters. A collider takes part in raycasts while it is active
// and enabled; the engine keeps the list of those, in the order they were enabled.
#include <optional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector.h"

namespace engine {

// A 2D box in its object's x-y plane: `offset` and `size` in local units, turned and scaled with the object.
class BoxCollider2D : public Behaviour {
public:
    Vector2 offset;
    Vector2 size{1, 1};

    static const std::vector<BoxCollider2D*>& Enabled();
    // Whether a world point, projected along z onto the box's plane, lies inside the box.
    bool OverlapPoint(Vector3 world) const;

    void OnEnable() override;
    void OnDisable() override;
};

// A 3D box: `center` and `size` in local units, turned and scaled with the object.
class BoxCollider : public Behaviour {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    static const std::vector<BoxCollider*>& Enabled();
    // The distance along the ray (direction normalised) at which it enters the box; none when it misses.
    std::optional<float> Raycast(Vector3 origin, Vector3 direction) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
