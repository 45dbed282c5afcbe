#pragma once
// The event system's raycasters: 2D physics (hits 2D box colliders) and 3D physics (hits 3D box colliders), put on
// a camera's object, and engine UI (GraphicRaycaster), put on a canvas's object or a camera's. The physics ones
// cast a ray through their camera at a screen point, for orthographic and perspective cameras, and report what
// they hit, nearest first. Only objects on a layer both in the camera's culling mask and in the raycaster's
// `eventMask` are hit, and only points inside the camera's viewport cast at all.
//
// The engine-UI raycaster's hit test belongs to the canvas layer (platform/canvas), which installs it; without
// it the raycaster hits nothing.
#include <climits>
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

    // The camera the raycaster sees through: the one on the same object, null when it has none.
    virtual Camera* eventCamera() const;
    // Among raycasters of cameras of equal depth (or without a camera), a higher priority ranks first; the
    // overlay canvases' raycasters rank by their canvas's sorting order, above every other kind.
    virtual int32_t sortOrderPriority() const { return INT32_MIN; }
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
    // The canvas layer's side of the raycaster.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void Raycast(const GraphicRaycaster& raycaster, const PointerEventData& eventData,
                             std::vector<RaycastResult>& resultAppendList) = 0;
        virtual Camera* EventCamera(const GraphicRaycaster& raycaster) const = 0;
        virtual int32_t SortOrderPriority(const GraphicRaycaster& raycaster) const = 0;
    };
    // Installed once by the canvas layer; it lives as long as the process.
    static void SetBackend(Backend* backend);

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
    Camera* eventCamera() const override;
    int32_t sortOrderPriority() const override;
};

}  // namespace engine
