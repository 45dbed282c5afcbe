/*
 * Records a graphic on its object's rect transform while it lives, so that the hit test finds it
 * without a component lookup.
 */
#include "platform/canvas/Graphic.h"

#include <algorithm>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"

namespace canvas {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::Awake() {
    if (RectTransform* rt = rectTransform(); rt && !rt->graphic_)
        rt->graphic_ = this;
}

void Graphic::OnDestroy() {
    // Awake leaves an occupied slot alone, so only the graphic that holds it may clear it.
    if (RectTransform* rt = rectTransform(); rt && rt->graphic_ == this)
        rt->graphic_ = nullptr;
}

void Image::SetFillAmount(float value) {
    fillAmount_ = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace canvas
