/*
 * Keeps one list of enabled colliders per collider type and tests points and rays against single
 * boxes. OnEnable appends a collider to its list and OnDisable takes it out, so Enabled() shows
 * the order of enabling. Both tests move the query into the box's local space through its
 * transform, where the box is axis aligned.
 */
#include "platform/engine/Colliders.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Transform.h"

namespace engine {

namespace {

template <typename T>
std::vector<T*>& List() {
    // Each T gets its own list. The pointers are not owned, so a collider must leave the list
    // before it is destroyed.
    static std::vector<T*> list;
    return list;
}

template <typename T>
void Remove(T* collider) {
    auto& list = List<T>();
    list.erase(std::remove(list.begin(), list.end(), collider), list.end());
}

}  // namespace

const std::vector<BoxCollider2D*>& BoxCollider2D::Enabled() {
    return List<BoxCollider2D>();
}

void BoxCollider2D::OnEnable() {
    List<BoxCollider2D>().push_back(this);
}

void BoxCollider2D::OnDisable() {
    Remove(this);
}

bool BoxCollider2D::OverlapPoint(Vector3 world) const {
    const Transform* t = transform();
    // The point on the box's own plane: local z is dropped.
    Vector3 local = t->InverseTransformPoint(world);
    // A negative size acts like its positive value, and points on the edge count as inside.
    const float hx = std::abs(size.x) * 0.5f;
    const float hy = std::abs(size.y) * 0.5f;
    return std::abs(local.x - offset.x) <= hx && std::abs(local.y - offset.y) <= hy;
}

const std::vector<BoxCollider*>& BoxCollider::Enabled() {
    return List<BoxCollider>();
}

void BoxCollider::OnEnable() {
    List<BoxCollider>().push_back(this);
}

void BoxCollider::OnDisable() {
    Remove(this);
}

std::optional<float> BoxCollider::Raycast(Vector3 origin, Vector3 direction) const {
    const Transform* t = transform();
    // In local space the box is axis aligned; a point's parameter along the ray is the same in both spaces
    // when the direction is carried over as a vector.
    const Vector3 o = t->InverseTransformPoint(origin);
    const Vector3 d = t->InverseTransformVector(direction);
    const float lo[3] = {center.x - std::abs(size.x) / 2, center.y - std::abs(size.y) / 2,
                         center.z - std::abs(size.z) / 2};
    const float hi[3] = {center.x + std::abs(size.x) / 2, center.y + std::abs(size.y) / 2,
                         center.z + std::abs(size.z) / 2};
    const float os[3] = {o.x, o.y, o.z};
    const float ds[3] = {d.x, d.y, d.z};
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // The ray runs parallel to this pair of faces: it misses if it starts outside them, and
        // otherwise they set no limit. Skipping them also avoids a division by zero.
        if (std::abs(ds[i]) < 1e-8f) {
            if (os[i] < lo[i] || os[i] > hi[i])
                return std::nullopt;
            continue;
        }
        float t1 = (lo[i] - os[i]) / ds[i];
        float t2 = (hi[i] - os[i]) / ds[i];
        if (t1 > t2)
            std::swap(t1, t2);
        // The ray is inside the box where the three intervals overlap. For a unit box at the
        // origin and a ray from z = -5 along +z, the z faces give 4.5 to 5.5, so the result is
        // 4.5.
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax)
            return std::nullopt;
    }
    // The whole box lies behind the origin.
    if (tMax < 0)
        return std::nullopt;
    // An origin inside the box has a negative entry, reported as distance 0.
    return std::max(tMin, 0.0f);
}

}  // namespace engine
