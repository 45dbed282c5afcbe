#pragma once
// 3D physics queries over the active and enabled 3D box colliders: rays, a sphere check and a sphere overlap,
// each limited to the layers of a mask (bit n for layer n; -1 every layer). Hits are reported nearest first.
#include <cstdint>
#include <limits>
#include <span>

#include "platform/engine/Colliders.h"
#include "platform/engine/Vector.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // normalised

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point;
    float distance = 0;
};

class Physics {
public:
    static constexpr int32_t AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance; false when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Infinity,
                        int32_t layerMask = AllLayers);
    // Writes up to results.size() hits, nearest first, and returns how many were written.
    static int32_t RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Infinity,
                                   int32_t layerMask = AllLayers);
    // Whether any collider touches the sphere.
    static bool CheckSphere(Vector3 position, float radius, int32_t layerMask = AllLayers);
    // Writes up to results.size() colliders that touch the sphere, in the order they were enabled, and returns
    // how many were written.
    static int32_t OverlapSphereNonAlloc(Vector3 position, float radius, std::span<BoxCollider*> results,
                                         int32_t layerMask = AllLayers);
};

}  // namespace engine
