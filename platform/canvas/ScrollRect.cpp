/*
 * Turns drag events into moves of the content's anchored position and keeps a clip count on the
 * viewport's rect. A drag is measured from its start: OnBeginDrag stores the press point in the
 * viewport's space and the content's position, and each OnDrag works from those two, so it does
 * nothing until a begin has succeeded. Each step then clamps, and only afterwards tells the
 * listeners.
 */
#include "platform/canvas/ScrollRect.h"

#include <algorithm>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransformUtility.h"

namespace canvas {

using engine::Vector2;
using engine::Vector3;

RectTransform* ScrollRect::viewport() const {
    RectTransform* set = viewport_.Get();
    return set ? set : RectTransform::Of(gameObject());
}

void ScrollRect::Clip(RectTransform* rect, int by) {
    if (rect)
        rect->clips_ += by;
}

// Before Awake only the choice is stored, and Awake takes the clip. Later the old rect gives up
// its count before the new one gains it, so setting the same viewport again leaves the count
// unchanged.
void ScrollRect::SetViewport(RectTransform* value) {
    viewport_ = value;
    if (!awake_)
        return;
    Clip(clipped_.Get(), -1);
    clipped_ = viewport();
    Clip(clipped_.Get(), 1);
}

void ScrollRect::Awake() {
    awake_ = true;
    clipped_ = viewport();
    Clip(clipped_.Get(), 1);
}

void ScrollRect::OnDestroy() {
    // clipped_ remembers which rect was counted, so the count is taken back from that one whatever
    // viewport() would answer now.
    Clip(clipped_.Get(), -1);
    clipped_ = nullptr;
}

bool ScrollRect::PointerInViewport(const engine::PointerEventData& eventData, Vector2& local) const {
    const RectTransform* view = viewport();
    if (!view)
        return false;
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const engine::Camera* camera = canvas ? canvas->rootCanvas()->drawingCamera() : nullptr;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, camera, local);
}

void ScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    RectTransform* moved = content.Get();
    dragging_ = moved && isActiveAndEnabled() && PointerInViewport(eventData, pressLocal_);
    if (dragging_)
        contentStart_ = moved->anchoredPosition();
}

void ScrollRect::OnDrag(engine::PointerEventData& eventData) {
    RectTransform* moved = content.Get();
    Vector2 local;
    if (!dragging_ || !moved || !PointerInViewport(eventData, local))
        return;
    const Vector2 delta = local - pressLocal_;
    // Starting from contentStart_ keeps clamping from adding up over a drag. With a start y of 10,
    // a press at 50 and the pointer now at 80, y becomes 40 before clamping.
    Vector2 position = contentStart_;
    if (horizontal)
        position.x += delta.x;
    if (vertical)
        position.y += delta.y;
    moved->SetAnchoredPosition(position);
    Clamp();
    onValueChanged.Invoke(moved->anchoredPosition());
}

void ScrollRect::OnEndDrag(engine::PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::Clamp() {
    RectTransform* moved = content.Get();
    RectTransform* view = viewport();
    if (!moved || !view)
        return;
    // The content's box in the viewport's space.
    Vector3 corners[4];
    moved->GetWorldCorners(corners);
    Vector2 lo = Vector2(view->InverseTransformPoint(corners[0]));
    Vector2 hi = lo;
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = Vector2(view->InverseTransformPoint(corners[i]));
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    const Rect bounds = view->rect();
    Vector2 shift;
    // Horizontally the content keeps to the left, vertically to the top, when it is the smaller.
    if (hi.x - lo.x <= bounds.width)
        shift.x = bounds.xMin() - lo.x;
    else
        shift.x = std::max(0.0f, bounds.xMax() - hi.x) - std::max(0.0f, lo.x - bounds.xMin());
    // Larger content moves only when an edge has come inside the viewport. For a viewport from
    // -100 to 0 and content from -250 to -20, the shift is 20 - 0 = 20, which brings the content's
    // top to 0.
    if (hi.y - lo.y <= bounds.height)
        shift.y = bounds.yMax() - hi.y;
    else
        shift.y = std::max(0.0f, bounds.yMax() - hi.y) - std::max(0.0f, lo.y - bounds.yMin());
    // A locked axis is not corrected either, so the content keeps its authored place there.
    if (!horizontal)
        shift.x = 0;
    if (!vertical)
        shift.y = 0;
    if (shift != Vector2::zero())
        moved->SetAnchoredPosition(moved->anchoredPosition() + shift);
}

}  // namespace canvas
