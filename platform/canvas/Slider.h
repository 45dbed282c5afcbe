#pragma once
// A slider from minValue to maxValue, left to right. A press or a drag on it moves the value to the pointer's
// place along its rect; `fillRect`, when set, stretches from the left to the value. The value is kept within
// the range (whole numbers, rounded half to even, with wholeNumbers); onValueChanged hears a change only.
#include "platform/canvas/Event.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Selectable.h"
#include "platform/engine/EventHandlers.h"

namespace canvas {

class Slider : public Selectable,
               public engine::IPointerDownHandler,
               public engine::IInitializePotentialDragHandler,
               public engine::IDragHandler {
public:
    Slider() = default;
    Slider(const Slider&) = default;

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    engine::Ref<RectTransform> fillRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value's place in the range, 0 to 1.
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    // A slider follows the pointer from its first movement.
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void Start() override;

private:
    float Clamped(float value) const;
    void FollowPointer(const engine::PointerEventData& eventData);
    void ShowFill();
    float value_ = 0;
};

}  // namespace canvas
