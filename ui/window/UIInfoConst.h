#pragma once
#include "platform/engine/Color.h"

class UIInfoConst {
public:
    // Black at three quarters opacity.
    static inline const engine::Color DefaultUIMaskColor{0, 0, 0, 0.75f};
};
