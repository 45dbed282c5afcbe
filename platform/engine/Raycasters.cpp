/*
 * Turns a pointer position into hits on scene objects, and keeps the shared list of raycasters
 * that can be asked. OnEnable and OnDisable maintain that list. The two physics casts work alike:
 * ScreenRay turns the screen point into a world ray, colliders are filtered by layer, and the hits
 * are appended to the caller's vector, where only the new part is sorted. GraphicRaycaster does no
 * hit test itself and hands its calls to one process-wide backend, which must be installed before
 * it can report anything.
 */
#include "platform/engine/Raycasters.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace engine {

namespace {

// A function-local static is built on first use, so the list exists whenever the first raycaster
// registers.
std::vector<BaseRaycaster*>& List() {
    static std::vector<BaseRaycaster*> list;
    return list;
}

// Sorts only the hits from index `from` on, so hits that earlier raycasters left in the shared
// vector keep their places. The sort is stable: equal distances stay in collider order.
void SortNearestFirst(std::vector<RaycastResult>& results, size_t from) {
    std::stable_sort(results.begin() + static_cast<std::ptrdiff_t>(from), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.distance < b.distance; });
}

}  // namespace

// Hands out the live list, not a copy. Enabling or disabling a raycaster while looping over it can
// invalidate the loop's iterators.
const std::vector<BaseRaycaster*>& BaseRaycaster::Enabled() {
    return List();
}

void BaseRaycaster::OnEnable() {
    List().push_back(this);
}

void BaseRaycaster::OnDisable() {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* BaseRaycaster::eventCamera() const {
    return gameObject()->GetComponent<Camera>();
}

// Writes `origin` and `direction` only when it returns true; callers must drop out on false. The
// camera comes from the virtual eventCamera(), so an override changes the ray too.
bool BaseRaycaster::ScreenRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
    const Camera* camera = eventCamera();
    if (!camera || !camera->isActiveAndEnabled())
        return false;
    const Vector3 viewport = camera->ScreenToViewportPoint(Vector3(screen.x, screen.y, 0));
    // The viewport's edges count as inside: 0 and 1 pass, 1.01 does not.
    if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1)
        return false;
    // Orthographic rays are all parallel, so the screen point moves the origin and the direction
    // stays the camera's forward.
    if (camera->orthographic) {
        origin = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
        direction = camera->transform()->forward().normalized();
    } else {
        // Perspective rays all start at the camera, and the point at depth 1 under the pointer
        // gives the direction. Normalizing it makes hit distances world units.
        origin = camera->transform()->position();
        direction = (camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 1)) - origin).normalized();
    }
    return true;
}

bool BaseRaycaster::LayerHit(int32_t layer) const {
    const Camera* camera = eventCamera();
    // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined, so such layers
    // get bit 0 and never match. Layer 5 gives 32, which must be set in both masks.
    const uint32_t bit = layer >= 0 && layer < 32 ? (1u << layer) : 0;
    return camera && (static_cast<uint32_t>(camera->cullingMask) & static_cast<uint32_t>(eventMask) & bit) != 0;
}

// A 2D collider is hit where the ray meets its plane; an orthographic camera sees planes on either side of it.
void Physics2DRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) {
    Vector3 origin, direction;
    if (!ScreenRay(eventData.position, origin, direction))
        return;
    // Not null here: ScreenRay has just succeeded with the same camera.
    const Camera* camera = eventCamera();
    const bool orthographic = camera->orthographic;
    // The camera and its mask are the same for every collider of this pass.
    const uint32_t mask = static_cast<uint32_t>(camera->cullingMask) & static_cast<uint32_t>(eventMask);
    const size_t from = out.size();
    for (BoxCollider2D* collider : BoxCollider2D::Enabled()) {
        const int32_t layer = collider->gameObject()->layer();
        if (layer < 0 || layer >= 32 || (mask & (1u << layer)) == 0)
            continue;
        const Transform* t = collider->transform();
        const Vector3 normal = t->forward();
        const float facing = Vector3::Dot(direction, normal);
        // A ray almost parallel to the collider's plane has no usable meeting point, and the
        // division below would blow up.
        if (std::abs(facing) < 1e-6f)
            continue;
        // Solves for where the ray meets the plane. From z = -10 looking along +z at a plane at z
        // = 5, this is 15 / 1 = 15; with the normal reversed it is -15 / -1, again 15, so both
        // faces can be hit.
        const float distance = Vector3::Dot(t->position() - origin, normal) / facing;
        // A perspective camera ignores planes behind it. An orthographic one keeps the negative
        // distance, which sorts ahead of the positive ones.
        if (!orthographic && distance < 0)
            continue;
        const Vector3 hit = origin + direction * distance;
        if (!collider->OverlapPoint(hit))
            continue;
        RaycastResult r;
        r.gameObject = collider->gameObject();
        r.module = this;
        r.distance = distance;
        r.worldPosition = hit;
        r.screenPosition = eventData.position;
        out.push_back(r);
    }
    SortNearestFirst(out, from);
}

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) {
    Vector3 origin, direction;
    if (!ScreenRay(eventData.position, origin, direction))
        return;
    const size_t from = out.size();
    for (BoxCollider* collider : BoxCollider::Enabled()) {
        if (!LayerHit(collider->gameObject()->layer()))
            continue;
        // The result is empty on a miss, so it is tested before being dereferenced.
        const auto distance = collider->Raycast(origin, direction);
        if (!distance)
            continue;
        RaycastResult r;
        r.gameObject = collider->gameObject();
        r.module = this;
        r.distance = *distance;
        r.worldPosition = origin + direction * *distance;
        r.screenPosition = eventData.position;
        out.push_back(r);
    }
    SortNearestFirst(out, from);
}

namespace {
// Returns a reference to the pointer itself, so SetBackend can assign through it.
GraphicRaycaster::Backend*& InstalledBackend() {
    static GraphicRaycaster::Backend* backend = nullptr;
    return backend;
}
}  // namespace

// Stores the bare pointer without taking ownership, replacing any earlier one. Null brings back
// the behaviour without a backend.
void GraphicRaycaster::SetBackend(Backend* backend) {
    InstalledBackend() = backend;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) {
    if (Backend* backend = InstalledBackend())
        backend->Raycast(*this, eventData, out);
}

// With a backend installed its answer is final, even a null camera; the camera on the same object
// is used only when there is none.
Camera* GraphicRaycaster::eventCamera() const {
    Backend* backend = InstalledBackend();
    return backend ? backend->EventCamera(*this) : BaseRaycaster::eventCamera();
}

int32_t GraphicRaycaster::sortOrderPriority() const {
    Backend* backend = InstalledBackend();
    return backend ? backend->SortOrderPriority(*this) : BaseRaycaster::sortOrderPriority();
}

}  // namespace engine
