/*
 * Answers ray and sphere queries by walking the enabled box colliders one by one, with no spatial
 * index. Both ray queries go through AllHits, which filters by layer and distance and then sorts;
 * both sphere queries pair InMask with Touches and stop as soon as their answer is settled.
 * Nothing is kept between calls.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

// A layer outside 0 to 31 matches no mask, not even -1; the range test comes first because a shift
// by 32 or more is undefined. Mask 33 (bits 0 and 5) accepts layers 0 and 5.
bool InMask(const BoxCollider* collider, int32_t layerMask) {
    const int32_t layer = collider->gameObject()->layer();
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(layerMask) & (1u << layer)) != 0;
}

// Every hit within maxDistance, nearest first.
std::vector<RaycastHit> AllHits(const Ray& ray, float maxDistance, int32_t layerMask) {
    std::vector<RaycastHit> hits;
    for (BoxCollider* collider : BoxCollider::Enabled()) {
        if (!InMask(collider, layerMask))
            continue;
        const std::optional<float> distance = collider->Raycast(ray.origin, ray.direction);
        // A hit at exactly maxDistance still counts.
        if (!distance || *distance > maxDistance)
            continue;
        hits.push_back(RaycastHit{collider, ray.GetPoint(*distance), *distance});
    }
    // The stable sort leaves hits at equal distance in the order of Enabled().
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// The closest point of the box to `position` is found in the box's own space and carried back to the world;
// exact for boxes turned and scaled evenly, close for unevenly scaled ones.
bool Touches(const BoxCollider* collider, Vector3 position, float radius) {
    const Transform* t = collider->transform();
    const Vector3 local = t->InverseTransformPoint(position);
    // Absolute sizes keep the lower corner below the upper one when a size is negative.
    const Vector3 half(std::abs(collider->size.x) / 2, std::abs(collider->size.y) / 2, std::abs(collider->size.z) / 2);
    // With center 0 and size 2, local (3, 0.5, 0) clamps to (1, 0.5, 0); a point inside the box
    // stays where it is, at distance about 0.
    const Vector3 closest = Vector3::Min(Vector3::Max(local, collider->center - half), collider->center + half);
    return Vector3::Distance(t->TransformPoint(closest), position) <= radius;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int32_t layerMask) {
    const std::vector<RaycastHit> hits = AllHits(ray, maxDistance, layerMask);
    // On a miss hitInfo keeps what the caller had in it.
    if (hits.empty())
        return false;
    hitInfo = hits.front();
    return true;
}

int32_t Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int32_t layerMask) {
    const std::vector<RaycastHit> hits = AllHits(ray, maxDistance, layerMask);
    // The cut comes after sorting, so a short span receives the nearest hits.
    const size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int32_t>(count);
}

bool Physics::CheckSphere(Vector3 position, float radius, int32_t layerMask) {
    for (BoxCollider* collider : BoxCollider::Enabled()) {
        if (InMask(collider, layerMask) && Touches(collider, position, radius))
            return true;
    }
    return false;
}

int32_t Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<BoxCollider*> results,
                                       int32_t layerMask) {
    size_t count = 0;
    for (BoxCollider* collider : BoxCollider::Enabled()) {
        // Tested before the write, so an empty span is never indexed.
        if (count == results.size())
            break;
        if (InMask(collider, layerMask) && Touches(collider, position, radius))
            results[count++] = collider;
    }
    return static_cast<int32_t>(count);
}

}  // namespace engine
