#pragma once
// Whether the touch is on a window of the UI toolkit: the toolkit's own touch-on-UI flag, set by its tap router.
#include "platform/toolkit/GRoot.h"

class UIPointerUtil {
public:
    static bool IsPointerOnUI() { return toolkit::Stage::isTouchOnUI(); }
};
