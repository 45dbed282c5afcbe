#pragma once
// The canvas layer's side of engine::GraphicRaycaster. A raycaster on a canvas's object casts over that canvas
// (its root canvas); one on a camera's object (EventUtil::GetUIRaycaster) over the root canvases drawn by that
// camera. An overlay canvas is hit at the screen point itself, a camera canvas along the camera's ray through it
// (only inside the camera's viewport).
//
// A graphic is hit when it is active and enabled, `raycastTarget` is on, the point lies inside its rect and
// inside the rect of every clipping viewport above it (RectMask2D, a scroll view's viewport), and no canvas
// group above it stops raycasts. Hits come topmost first: the higher canvas sorting order, then the later drawn
// (a child after its parent, later siblings after earlier ones). Overlay canvases' raycasters rank above every
// camera's in InputEventSystem::RaycastAll. Casting lays out the rect transforms it passes.
#include <cstdint>
#include <vector>

#include "platform/canvas/RectTransform.h"
#include "platform/engine/EventData.h"
#include "platform/engine/Raycasters.h"
#include "platform/engine/Vector.h"

namespace canvas {

class Canvas;

class GraphicCaster : public engine::GraphicRaycaster::Backend {
public:
    // Installs the caster into the engine's raycaster; idempotent.
    static void Install();
    // The hits of one root canvas at a screen point, topmost first, appended for `module`.
    static void CastCanvas(Canvas& canvas, engine::Vector2 screen, const engine::BaseRaycaster* module,
                           std::vector<engine::RaycastResult>& out);

    void Raycast(const engine::GraphicRaycaster& raycaster, const engine::PointerEventData& eventData,
                 std::vector<engine::RaycastResult>& out) override;
    engine::Camera* EventCamera(const engine::GraphicRaycaster& raycaster) const override;
    int32_t SortOrderPriority(const engine::GraphicRaycaster& raycaster) const override;

private:
    // A ray in the space of the transform last passed.
    struct LocalRay {
        engine::Vector3 origin;
        engine::Vector3 direction;
        LocalRay Into(const engine::Transform& t) const;
        // Where the ray meets the plane z = 0; false when it runs along it.
        bool PlanePoint(engine::Vector2& point) const;
    };
    struct Hit {
        engine::GameObject* object;
        int32_t depth;
        engine::Vector2 local;
    };
    // Depth first, in drawing order; `order` counts the objects passed, so a later one is drawn above.
    static void Visit(engine::Transform& t, const Rect& parentRect, const LocalRay& parentRay, int32_t& order,
                      std::vector<Hit>& hits);
};

}  // namespace canvas
