#pragma once
// Screen points and rect transforms. Screen points are pixels from the lower left corner. `camera` is the camera
// that draws the element's canvas; null for an overlay canvas, whose world units are screen pixels.
#include "platform/canvas/RectTransform.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Vector.h"

namespace canvas {

class RectTransformUtility {
public:
    static engine::Vector2 WorldToScreenPoint(const engine::Camera* camera, engine::Vector3 world);
    // The point of the rect's plane under the screen point, in the rect's own space; false when the plane is
    // seen edge on.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, engine::Vector2 screen,
                                                   const engine::Camera* camera, engine::Vector2& local);
    // The screen rectangle covered by the rect (the box around its corners), through the camera of its canvas.
    static Rect ScreenRect(const RectTransform& rect);
};

}  // namespace canvas
