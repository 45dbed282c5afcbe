/*
 * Maps pointer positions to values and values to the fill's anchors. A press or drag becomes a
 * fraction of the rect's width, then a value in the range, and SetValue stores it, redraws the
 * fill and notifies, in that order.
 */
#include "platform/canvas/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransformUtility.h"

namespace canvas {

float Slider::Clamped(float value) const {
    // std::clamp needs its bounds in order, so a reversed range (minValue above maxValue) is
    // sorted first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::nearbyint(value) : value;
}

void Slider::SetValue(float value) {
    const float next = Clamped(value);
    // The comparison comes after clamping: at the maximum, asking for more is no change and stays
    // silent.
    if (next == value_)
        return;
    value_ = next;
    ShowFill();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamped(value);
    ShowFill();
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero. A reversed range works too: from 10 to
    // 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return maxValue == minValue ? 0 : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::ShowFill() {
    if (RectTransform* fill = fillRect.Get()) {
        // Only the horizontal anchors are driven; the vertical ones keep their authored values.
        fill->SetAnchorMin({0, fill->anchorMin().y});
        fill->SetAnchorMax({normalizedValue(), fill->anchorMax().y});
    }
}

void Slider::Start() {
    ShowFill();
}

void Slider::FollowPointer(const engine::PointerEventData& eventData) {
    const RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt)
        return;
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const engine::Camera* camera = canvas ? canvas->rootCanvas()->drawingCamera() : nullptr;
    engine::Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, eventData.position, camera, local))
        return;
    const Rect r = rt->rect();
    // With xMin -50 and width 200, a local x of 0 gives 0.25. A pointer beyond either end is
    // clamped to that end.
    if (r.width > 0)
        SetNormalizedValue((local.x - r.xMin()) / r.width);
}

void Slider::OnPointerDown(engine::PointerEventData& eventData) {
    if (!CanAct())
        return;
    eventData.Use();
    FollowPointer(eventData);
}

void Slider::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(engine::PointerEventData& eventData) {
    if (CanAct())
        FollowPointer(eventData);
}

}  // namespace canvas
