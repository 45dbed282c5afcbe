#pragma once
// The drawn elements of a canvas. A graphic has a colour and takes part in the canvas's hit test while
// `raycastTarget` is on (GraphicCaster.h); it must sit on an object with a rect transform, whose rect is its area.
// Image shows a sprite (by resource path in templates) with a fill amount from 0 to 1.
#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"

namespace canvas {

class Canvas;
class RectTransform;

class Graphic : public engine::Behaviour {
public:
    bool raycastTarget = true;

    const engine::Color& color() const { return color_; }
    void SetColor(const engine::Color& value) { color_ = value; }
    RectTransform* rectTransform() const;
    // The nearest canvas at or above the object; null when none.
    Canvas* canvas() const;

    void Awake() override;
    void OnDestroy() override;

protected:
    Graphic() = default;
    // A copy starts outside every hit test until it wakes.
    Graphic(const Graphic& other) : Behaviour(other), raycastTarget(other.raycastTarget), color_(other.color_) {}

private:
    engine::Color color_ = engine::Color::white();
};

class Image : public Graphic {
public:
    Image() = default;
    Image(const Image&) = default;

    const std::shared_ptr<const engine::Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const engine::Sprite> value) { sprite_ = std::move(value); }
    float fillAmount() const { return fillAmount_; }
    // Clamped into [0, 1].
    void SetFillAmount(float value);

private:
    std::shared_ptr<const engine::Sprite> sprite_;
    float fillAmount_ = 1;
};

}  // namespace canvas
