/*
 * Keeps a transform's local x and y in step with its anchors, pivot, size and anchored position.
 * The setters store their value and go through PlaceIn, which first takes in any outside move,
 * then writes the new position and records it in placed_. Whatever the local position differs from
 * placed_ is thus a move not yet taken in. Sizes depend on the rects above, so Layout works from
 * the top of the chain down.
 */
#include "platform/canvas/RectTransform.h"

#include <memory>
#include <vector>

#include "platform/canvas/Canvas.h"

namespace canvas {

using engine::Vector2;
using engine::Vector3;

// Takes the anchored position with any pending outside move included, and sets placed_ to the
// matching local position so that the move is not added a second time.
RectTransform::RectTransform(const RectTransform& other)
    : engine::Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition()),
      sizeDelta_(other.sizeDelta_),
      placed_(Vector2(other.localPosition())) {}

engine::GameObject* RectTransform::CreateObject(const std::string& name, engine::GameObject* parent) {
    return engine::GameObject::Create(name, parent, std::make_unique<RectTransform>());
}

RectTransform* RectTransform::Of(const engine::GameObject* go) {
    return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
}

Vector2 RectTransform::anchoredPosition() const {
    return anchoredPosition_ + (Vector2(localPosition()) - placed_);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    anchorMin_ = value;
    PlaceIn(parentRect());
}

void RectTransform::SetAnchorMax(Vector2 value) {
    anchorMax_ = value;
    PlaceIn(parentRect());
}

void RectTransform::SetPivot(Vector2 value) {
    pivot_ = value;
    PlaceIn(parentRect());
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition_ = value;
    // Discards a pending outside move, which PlaceIn would otherwise add to the value just set.
    placed_ = Vector2(localPosition());
    PlaceIn(parentRect());
}

void RectTransform::SetSizeDelta(Vector2 value) {
    sizeDelta_ = value;
    PlaceIn(parentRect());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = parentRect();
    // Solves the size formula of rect() for sizeDelta. For size 50 in a parent 200 wide with
    // anchors 0.25 and 0.75, the delta is 50 - 100 = -50.
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    PlaceIn(parent);
}

Rect RectTransform::parentRect() const {
    const auto* parent = dynamic_cast<const RectTransform*>(this->parent());
    return parent ? parent->rect() : Rect{};
}

// Calls itself up the chain through parentRect and reads only the stored fields, so it is right
// even before the local positions are brought in step.
Rect RectTransform::rect() const {
    const Rect parent = parentRect();
    const Vector2 size = Vector2::Scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::PlaceIn(const Rect& parent) {
    const Vector3 local = localPosition();
    // A move from outside since the last placement becomes part of the anchored position.
    anchoredPosition_ += Vector2(local) - placed_;
    const Vector2 span = Vector2::Scale(parent.size(), anchorMax_ - anchorMin_);
    // For a parent spanning x -100 to 100 and both anchors at 1, the reference is -100 + 200 + 0 =
    // 100; an anchored x of -10 then gives a local x of 90.
    const Vector2 reference = parent.min() + Vector2::Scale(parent.size(), anchorMin_) + Vector2::Scale(span, pivot_);
    placed_ = reference + anchoredPosition_;
    SetLocalPosition({placed_.x, placed_.y, local.z});
    const Vector2 size = span + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Layout() {
    std::vector<RectTransform*> chain{this};
    while (auto* parent = dynamic_cast<RectTransform*>(chain.back()->parent()))
        chain.push_back(parent);
    // A root canvas sizes its own rect from the screen first.
    if (Canvas* canvas = chain.back()->gameObject()->GetComponent<Canvas>())
        canvas->DriveRect();
    Rect parent;
    // Only the topmost looks up its parent's rect; each one below uses the rect just returned.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        parent = (*it)->PlaceIn(it == chain.rbegin() ? (*it)->parentRect() : parent);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const_cast<RectTransform*>(this)->Layout();
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i)
        corners[i] = TransformPoint(corners[i]);
}

}  // namespace canvas
