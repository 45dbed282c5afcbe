/*
 * Tracks one press with two flags and a start time: the pointer handlers set and clear them, and
 * Update turns a long enough hold into a long press.
 */
#include "framework/event/ClickListener.h"

#include "platform/engine/Time.h"

void ClickListener::ClearAllEvent() {
    onPointerEnter.Clear();
    onPointerExit.Clear();
    onClickDown.Clear();
    onClickUp.Clear();
    onClick.Clear();
    onDblClick.Clear();
    onLongPress.Clear();
    onLongPressUp.Clear();
}

void ClickListener::OnPointerEnter(engine::PointerEventData& eventData) {
    onPointerEnter.Invoke(eventData);
}

void ClickListener::OnPointerExit(engine::PointerEventData& eventData) {
    isPointerDown = false;
    // A release after leaving the object therefore still fires onClickUp, but no onLongPressUp.
    isLongPressTriggered = false;
    onPointerExit.Invoke(eventData);
}

void ClickListener::OnPointerDown(engine::PointerEventData& eventData) {
    isPointerDown = true;
    isLongPressTriggered = false;
    pointerDownTime = engine::Time::GameTime();
    onClickDown.Invoke(eventData);
}

void ClickListener::OnPointerUp(engine::PointerEventData& eventData) {
    isPointerDown = false;
    onClickUp.Invoke(eventData);
    // The flag stays set here because the click that follows the release still has to see it; the
    // next press or an exit resets it.
    if (isLongPressTriggered)
        onLongPressUp.Invoke(eventData);
}

void ClickListener::OnPointerClick(engine::PointerEventData& eventData) {
    // Only a count of exactly 2 fires this, and onClick still follows it; a count of 3 fires
    // onClick alone.
    if (eventData.clickCount == 2)
        onDblClick.Invoke(eventData);
    // Without a long-press handler, a long hold still counts as a click.
    if (onLongPress && isLongPressTriggered)
        return;
    onClick.Invoke(eventData);
}

void ClickListener::Update() {
    if (!isPointerDown || isLongPressTriggered)
        return;
    // With a duration of 1, a press at time 10 fires in the first Update at time 11 or later.
    if (engine::Time::GameTime() - pointerDownTime < longPressDuration)
        return;
    isLongPressTriggered = true;
    onLongPress.Invoke(gameObject());
}

void ClickListener::OnDestroy() {
    ClearAllEvent();
}
