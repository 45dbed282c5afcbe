#pragma once
// The widgets that take a tap: a button and a toggle. A widget acts only while it is interactable, active and
// enabled, and no canvas group above it turns interaction off; otherwise its events are silent. A click marks
// the pointer event used.
#include "platform/canvas/Event.h"
#include "platform/canvas/Graphic.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EventHandlers.h"

namespace canvas {

class Selectable : public engine::Behaviour {
public:
    engine::Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    // IsInteractable, active and enabled.
    bool CanAct() const;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;

private:
    bool interactable_ = true;
};

class Button : public Selectable, public engine::IPointerClickHandler, public engine::ISubmitHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    Event<> onClick;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnSubmit(engine::BaseEventData& eventData) override;
};

class Toggle : public Selectable, public engine::IPointerClickHandler, public engine::ISubmitHandler {
public:
    Toggle() = default;
    Toggle(const Toggle&) = default;

    // Shown while the toggle is on.
    engine::Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // onValueChanged hears a change only.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnSubmit(engine::BaseEventData& eventData) override;
    void Start() override;

private:
    void ShowMark();
    bool isOn_ = true;
};

}  // namespace canvas
