/*
 * Converts between screen points and rect transforms. A null camera means that world x and y are
 * the screen coordinates themselves, so the ray for a point then runs straight along the forward
 * axis. ScreenRect takes the camera from the root canvas, while the other two methods rely on the
 * caller to pass the matching one.
 */
#include "platform/canvas/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/Canvas.h"
#include "platform/engine/GameObject.h"

namespace canvas {

using engine::Vector2;
using engine::Vector3;

Vector2 RectTransformUtility::WorldToScreenPoint(const engine::Camera* camera, Vector3 world) {
    if (!camera)
        return {world.x, world.y};
    return Vector2(camera->WorldToScreenPoint(world));
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const engine::Camera* camera, Vector2& local) {
    Vector3 origin{screen.x, screen.y, 0};
    Vector3 direction = Vector3::forward();
    if (camera) {
        const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
        origin = ray.origin;
        direction = ray.direction;
    }
    // In the rect's own space its plane is z = 0, so an origin z of -6 and a direction z of 2 meet
    // it at t = 3.
    const Vector3 o = rect.InverseTransformPoint(origin);
    const Vector3 d = rect.InverseTransformVector(direction);
    if (std::abs(d.z) < 1e-6f)
        return false;
    const float t = -o.z / d.z;
    local = {o.x + d.x * t, o.y + d.y * t};
    return true;
}

Rect RectTransformUtility::ScreenRect(const RectTransform& rect) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    const Canvas* canvas = rect.gameObject()->GetComponentInParent<Canvas>();
    const engine::Camera* camera = canvas ? canvas->rootCanvas()->drawingCamera() : nullptr;
    Vector2 lo = WorldToScreenPoint(camera, corners[0]);
    Vector2 hi = lo;
    // A rotated rect can have its extremes at any corner, so all four are taken into the enclosing
    // box.
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = WorldToScreenPoint(camera, corners[i]);
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace canvas
