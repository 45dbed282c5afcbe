/*
 * Empties the callback fields, releasing what their handlers captured; a callback field added to
 * the class must be cleared here too.
 */
#include "framework/event/EventListener.h"

void EventListener::ClearAllEvent() {
    onClickDown.Clear();
    onClickUp.Clear();
    onClick.Clear();
    onInitializePotentialDrag.Clear();
    onBeginDrag.Clear();
    onDrag.Clear();
    onEndDrag.Clear();
    onDrop.Clear();
    onPointerEnter.Clear();
    onPointerExit.Clear();
    onScroll.Clear();
    onSubmit.Clear();
    onSelect.Clear();
    onDeselect.Clear();
    onUpdateSelect.Clear();
}
