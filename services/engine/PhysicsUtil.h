#pragma once
// 3D physics helpers: a ray from a camera through the mouse position against the colliders of a layer mask, a
// sphere check and a sphere overlap into the caller's array.
#include <cstdint>
#include <span>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"

class PhysicsUtil {
public:
    // True when the ray of unlimited length hits something and the nearest hit's collider belongs to `go`.
    // Without a camera: false.
    static bool RaycastGameObject(const engine::Camera* camera, int32_t mask, const engine::GameObject* go);
    // The same ray written into `results` without allocating; true when at least one hit is written and the
    // first written hit's collider belongs to `go`.
    static bool RaycastGameObject_NonAlloc(std::span<engine::RaycastHit> results, const engine::Camera* camera,
                                           int32_t mask, const engine::GameObject* go);
    static bool Check(engine::Vector3 position, float radius, int32_t layerMask);
    static int32_t OverlapSphere_NonAlloc(engine::Vector3 position, float radius,
                                          std::span<engine::BoxCollider*> results, int32_t layerMask);
};
