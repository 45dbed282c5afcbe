/*
 * Walks the active children with a cursor that starts at the leading padding, writing each child's
 * anchors, then its size, then its position. The order matters: the size is worked out against the
 * anchors, and the position from the resulting rect and the pivot. The cursor's final place plus
 * the closing padding becomes the content length.
 */
#include "platform/canvas/LayoutGroup.h"

#include "platform/canvas/RectTransform.h"
#include "platform/engine/GameObject.h"

namespace canvas {

void LayoutGroup::Relayout() {
    RectTransform* own = RectTransform::Of(gameObject());
    if (!own)
        return;
    const Rect area = own->rect();
    float cursor = vertical_ ? padding.top : padding.left;
    bool first = true;
    for (engine::Transform* child : own->children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (!rt || !child->gameObject()->activeSelf())
            continue;
        if (!first)
            cursor += spacing;
        first = false;
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        if (childControlWidth)
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, area.width - padding.left - padding.right);
        if (childControlHeight)
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, area.height - padding.top - padding.bottom);
        const Rect r = rt->rect();
        const engine::Vector2 pivot = rt->pivot();
        if (vertical_) {
            // Y points up, so the way down is negative. Cursor 10, height 40 and pivot y 0.5 give
            // -30, which puts the child's top edge 10 below the group's.
            rt->SetAnchoredPosition({padding.left + pivot.x * r.width, -(cursor + (1 - pivot.y) * r.height)});
            cursor += r.height;
        } else {
            rt->SetAnchoredPosition({cursor + pivot.x * r.width, -(padding.top + (1 - pivot.y) * r.height)});
            cursor += r.width;
        }
    }
    contentLength_ = cursor + (vertical_ ? padding.bottom : padding.right);
}

void LayoutGroup::OnEnable() {
    Relayout();
}

void LayoutGroup::LateUpdate() {
    Relayout();
}

}  // namespace canvas
