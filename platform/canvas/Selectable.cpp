/*
 * Clicks and submits take the same path: CanAct decides, the event is marked used, and only then
 * do the listeners run. Both toggle handlers go through SetIsOn, so the mark already shows the new
 * state when onValueChanged is heard.
 */
#include "platform/canvas/Selectable.h"

#include "platform/canvas/Canvas.h"
#include "platform/engine/GameObject.h"

namespace canvas {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

bool Selectable::CanAct() const {
    return isActiveAndEnabled() && IsInteractable();
}

void Button::OnPointerClick(engine::PointerEventData& eventData) {
    if (!CanAct())
        return;
    eventData.Use();
    onClick.Invoke();
}

void Button::OnSubmit(engine::BaseEventData& eventData) {
    if (!CanAct())
        return;
    eventData.Use();
    onClick.Invoke();
}

void Toggle::SetIsOn(bool value) {
    // Setting the present value returns early, without touching the mark.
    if (isOn_ == value)
        return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowMark();
}

void Toggle::ShowMark() {
    if (Graphic* mark = graphic.Get())
        mark->SetEnabled(isOn_);
}

void Toggle::Start() {
    // Brings the mark in line with isOn_, which may never have passed through a setter.
    ShowMark();
}

void Toggle::OnPointerClick(engine::PointerEventData& eventData) {
    if (!CanAct())
        return;
    eventData.Use();
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit(engine::BaseEventData& eventData) {
    if (!CanAct())
        return;
    eventData.Use();
    SetIsOn(!isOn_);
}

}  // namespace canvas
