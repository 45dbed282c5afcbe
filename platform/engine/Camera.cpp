/*
 * Lists the active cameras and converts points between world, viewport and screen space. World and
 * screen conversions are chained through viewport space, so projection lives in one pair of
 * methods and pixel scaling in another; the two methods of a pair must stay inverses. Screen sizes
 * are read at each call, so results follow a resize.
 */
#include "platform/engine/Camera.h"

namespace engine {

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (c->isActiveAndEnabled())
            out.push_back(c);
    }
    return out;
}

Camera* Camera::main() {
    for (Camera* c : AllCameras()) {
        if (c->CompareTag("MainCamera"))
            return c;
    }
    return nullptr;
}

}  // namespace engine

#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

float Camera::pixelWidth() const {
    return static_cast<float>(Screen::width()) * rect.width;
}

float Camera::pixelHeight() const {
    return static_cast<float>(Screen::height()) * rect.height;
}

float Camera::aspect() const {
    const float h = pixelHeight();
    return h > 0 ? pixelWidth() / h : 1;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    // Position is removed before rotation is undone; the transform's scale plays no part.
    const Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
    float halfH = orthographicSize;
    float halfW = orthographicSize * aspect();
    if (!orthographic) {
        const float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
        // The visible half height grows with depth: a 60 degree field of view at z = 10 gives
        // about 5.77. Behind the camera it is negative, which mirrors the point.
        halfH = local.z * tanHalf;
        halfW = halfH * aspect();
    }
    // A perspective point level with the camera has zero extents, so the centre is returned
    // instead of dividing by zero.
    if (halfW == 0 || halfH == 0)
        return {0.5f, 0.5f, local.z};
    // With orthographicSize 5, a local y of 2.5 gives 2.5 / 10 + 0.5 = 0.75.
    return {local.x / (2 * halfW) + 0.5f, local.y / (2 * halfH) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float halfH = orthographicSize;
    if (!orthographic)
        halfH = viewport.z * std::tan(fieldOfView * 0.5f * kDegToRad);
    const float halfW = halfH * aspect();
    const Vector3 local{(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * halfH, viewport.z};
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {rect.x * static_cast<float>(Screen::width()) + viewport.x * pixelWidth(),
            rect.y * static_cast<float>(Screen::height()) + viewport.y * pixelHeight(), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const float w = pixelWidth();
    const float h = pixelHeight();
    return {w > 0 ? (screen.x - rect.x * static_cast<float>(Screen::width())) / w : 0,
            h > 0 ? (screen.y - rect.y * static_cast<float>(Screen::height())) / h : 0, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    if (orthographic)
        return Ray(ScreenToWorldPoint(Vector3(screen.x, screen.y, 0)), transform()->forward());
    const Vector3 origin = transform()->position();
    // Depth 1 is needed for a direction: at depth 0 the perspective extents vanish and the point
    // falls on the origin.
    return Ray(origin, ScreenToWorldPoint(Vector3(screen.x, screen.y, 1)) - origin);
}

}  // namespace engine
