#pragma once
// The event system's raycasters, put on a camera's object: 2D physics (hits 2D box colliders), 3D physics (hits
// 3D box colliders) and engine UI (hits nothing until the canvas layer exists). Each casts a ray through its
// camera at a screen point, for orthographic and perspective cameras, and reports what it hits, nearest first.
// Only objects on a layer both in the camera's culling mask and in the raycaster's `eventMask` are hit, and only
// points inside the camera's viewport cast at all.
#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EventData.h"

namespace engine {

class Camera;

class BaseRaycaster : public Behaviour {
public:
    int32_t eventMask = -1;

    // Every active and enabled raycaster, in the order they were enabled.
    static const std::vector<BaseRaycaster*>& Enabled();

    // The camera on the same object; null when it has none.
    Camera* eventCamera() const;
    // Appends this raycaster's hits at the event's position, nearest first.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The ray through the camera at a screen point; false when the point lies outside the camera's viewport.
    bool ScreenRay(Vector2 screen, Vector3& origin, Vector3& direction) const;
    bool LayerHit(int32_t layer) const;
};

class Physics2DRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
};

class PhysicsRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
};

class GraphicRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
};

}  // namespace engine
