/*
 * Turns a screen point into an ordered list of the graphics under it. Raycast picks the canvases,
 * CastCanvas builds a ray for each and carries it into the space above the root, and Visit walks
 * down, converting the ray one level at a time and numbering objects in drawing order. Each rect
 * transform is placed before it is tested, since its children need its rect and local position.
 * The hits are then turned topmost first and appended to the caller's list.
 */
#include "platform/canvas/GraphicCaster.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/RectTransform.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

namespace canvas {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// A zero scale gives 0 instead of an infinity or NaN. An object flattened along z so gets a
// direction with z 0, which PlanePoint rejects.
float SafeDivide(float a, float b) {
    return b == 0 ? 0 : a / b;
}

Canvas* CanvasOf(const engine::BaseRaycaster& raycaster) {
    Canvas* canvas = raycaster.GetComponent<Canvas>();
    return canvas ? canvas->rootCanvas() : nullptr;
}

}  // namespace

// Undoes the local placement in reverse order: position, rotation, then scale. The direction takes
// no translation and is not normalised. With position x 10, no rotation and scale 2, an origin x
// of 14 becomes 2.
GraphicCaster::LocalRay GraphicCaster::LocalRay::Into(const engine::Transform& t) const {
    const Quaternion inverse = Quaternion::Inverse(t.localRotation());
    const Vector3 scale = t.localScale();
    const Vector3 o = inverse * (origin - t.localPosition());
    const Vector3 d = inverse * direction;
    return {{SafeDivide(o.x, scale.x), SafeDivide(o.y, scale.y), SafeDivide(o.z, scale.z)},
            {SafeDivide(d.x, scale.x), SafeDivide(d.y, scale.y), SafeDivide(d.z, scale.z)}};
}

bool GraphicCaster::LocalRay::PlanePoint(Vector2& point) const {
    if (std::abs(direction.z) < 1e-9f)
        return false;
    // An origin z of -10 and a direction z of 2 give t = 5. t may also be negative, as an overlay
    // ray starts at z 0 and elements can lie on either side.
    const float t = -origin.z / direction.z;
    point = {origin.x + direction.x * t, origin.y + direction.y * t};
    return true;
}

void GraphicCaster::Visit(engine::Transform& t, const Rect& parentRect, const LocalRay& parentRay, int32_t& order,
                          std::vector<Hit>& hits) {
    engine::GameObject* go = t.gameObject();
    if (!go->activeInHierarchy())
        return;
    auto* rt = dynamic_cast<RectTransform*>(&t);
    // A plain transform passes an empty rect at its origin on to its children, whose anchors then
    // all refer to that one point.
    const Rect r = rt ? rt->PlaceIn(parentRect) : Rect{};
    const LocalRay ray = parentRay.Into(t);
    // Taken before the children are visited, so a child's number is higher than its parent's.
    // Objects without a graphic use up a number too.
    const int32_t depth = order++;
    if (rt) {
        // Returning here drops the whole subtree, the graphic on the group's own object included.
        if (const CanvasGroup* group = rt->group_; group && group->isActiveAndEnabled() && !group->blocksRaycasts)
            return;
        Vector2 point;
        const bool inside = ray.PlanePoint(point) && r.Contains(point);
        // A clipping rect that the ray misses, or runs parallel to, hides everything below it as
        // well.
        if (rt->clips_ > 0 && !inside)
            return;
        if (const Graphic* g = rt->graphic_; g && inside && g->raycastTarget && g->isActiveAndEnabled())
            hits.push_back({go, depth, point});
    }
    for (engine::Transform* child : t.children())
        Visit(*child, r, ray, order, hits);
}

void GraphicCaster::Install() {
    // Static, so that the address given to the engine stays valid after this returns.
    static GraphicCaster caster;
    engine::GraphicRaycaster::SetBackend(&caster);
}

void GraphicCaster::CastCanvas(Canvas& canvas, Vector2 screen, const engine::BaseRaycaster* module,
                               std::vector<engine::RaycastResult>& out) {
    RectTransform* root = RectTransform::Of(canvas.gameObject());
    if (!root || !canvas.isActiveAndEnabled())
        return;
    // The root's rect must be up to date before the walk, because the sizes below derive from it.
    canvas.DriveRect();
    LocalRay ray{{screen.x, screen.y, 0}, Vector3::forward()};
    float distance = 0;
    if (const engine::Camera* camera = canvas.drawingCamera()) {
        const Vector3 viewport = camera->ScreenToViewportPoint({screen.x, screen.y, 0});
        if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1)
            return;
        const engine::Ray world = camera->ScreenPointToRay({screen.x, screen.y, 0});
        ray = {world.origin, world.direction};
        // Measured to the root along the view direction, so the hits of one canvas share a single
        // distance.
        distance = Vector3::Dot(root->position() - camera->transform()->position(), camera->transform()->forward());
    }
    // Into the space of the canvas's parent, from which the walk goes down.
    if (const engine::Transform* above = root->parent())
        ray = {above->InverseTransformPoint(ray.origin), above->InverseTransformVector(ray.direction)};
    std::vector<Hit> hits;
    int32_t order = 0;
    Visit(*root, root->parentRect(), ray, order, hits);
    // Each visited object has its own number, so no two hits tie and a plain sort is enough.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
    for (const Hit& hit : hits) {
        engine::RaycastResult r;
        r.gameObject = hit.object;
        r.module = const_cast<engine::BaseRaycaster*>(module);
        r.distance = distance;
        r.sortingOrder = canvas.sortingOrder;
        r.depth = hit.depth;
        r.worldPosition = hit.object->transform()->TransformPoint({hit.local.x, hit.local.y, 0});
        r.screenPosition = screen;
        out.push_back(r);
    }
}

void GraphicCaster::Raycast(const engine::GraphicRaycaster& raycaster, const engine::PointerEventData& eventData,
                            std::vector<engine::RaycastResult>& out) {
    // Marks where this call's results begin; the sort at the end must not move those already in
    // the list.
    const size_t from = out.size();
    if (Canvas* canvas = CanvasOf(raycaster)) {
        CastCanvas(*canvas, eventData.position, &raycaster, out);
        return;
    }
    const engine::Camera* camera = raycaster.GetComponent<engine::Camera>();
    if (!camera)
        return;
    const std::vector<Canvas*> canvases = Canvas::RootCanvases();
    for (Canvas* canvas : canvases) {
        if (canvas->drawingCamera() == camera)
            CastCanvas(*canvas, eventData.position, &raycaster, out);
    }
    // Depths restart at 0 on each canvas, so hits of two canvases with equal sorting order can
    // tie. The stable sort then keeps the order in which the canvases were cast.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
                     [](const engine::RaycastResult& a, const engine::RaycastResult& b) {
                         return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.depth > b.depth;
                     });
}

engine::Camera* GraphicCaster::EventCamera(const engine::GraphicRaycaster& raycaster) const {
    if (const Canvas* canvas = CanvasOf(raycaster))
        return canvas->drawingCamera();
    return raycaster.GetComponent<engine::Camera>();
}

int32_t GraphicCaster::SortOrderPriority(const engine::GraphicRaycaster& raycaster) const {
    const Canvas* canvas = CanvasOf(raycaster);
    return canvas && !canvas->drawingCamera() ? canvas->sortingOrder : INT32_MIN;
}

}  // namespace canvas
