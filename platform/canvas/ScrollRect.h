#pragma once
// A scroll view: dragging moves `content` (a child of the viewport) along the allowed axes, never so far that
// empty space shows where the content could cover the viewport; content smaller than the viewport stays at its
// top left. The viewport (the scroll view's own rect when none is set) clips the hits of what lies below it.
// onValueChanged hears the content's new anchored position after each drag step.
#include "platform/canvas/Event.h"
#include "platform/canvas/RectTransform.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EventHandlers.h"

namespace canvas {

class ScrollRect : public engine::Behaviour,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    ScrollRect() = default;
    // A copy clips nothing until it wakes.
    ScrollRect(const ScrollRect& other)
        : Behaviour(other),
          content(other.content),
          horizontal(other.horizontal),
          vertical(other.vertical),
          onValueChanged(other.onValueChanged),
          viewport_(other.viewport_) {}

    engine::Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    Event<engine::Vector2> onValueChanged;

    // The viewport; the scroll view's own rect when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* value);
    // Moves the content back within its bounds.
    void Clamp();

    void Awake() override;
    void OnDestroy() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    bool PointerInViewport(const engine::PointerEventData& eventData, engine::Vector2& local) const;
    void Clip(RectTransform* rect, int by);

    engine::Ref<RectTransform> viewport_;
    engine::Ref<RectTransform> clipped_;
    engine::Vector2 pressLocal_;
    engine::Vector2 contentStart_;
    bool dragging_ = false;
    bool awake_ = false;
};

}  // namespace canvas
