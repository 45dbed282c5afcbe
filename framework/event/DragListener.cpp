/*
 * Empties the callback fields for OnDestroy; a callback field added to the class needs its own
 * line here.
 */
#include "framework/event/DragListener.h"

void DragListener::ClearAllEvent() {
    onInitializePotentialDrag.Clear();
    onBeginDrag.Clear();
    onDrag.Clear();
    onEndDrag.Clear();
    onDrop.Clear();
    onClickDown.Clear();
    onClickUp.Clear();
    onClick.Clear();
    onUpdateSelect.Clear();
}
