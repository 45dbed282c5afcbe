#pragma once
// The eight window layers. The value is the layer's drawing order on the toolkit root: a higher value is drawn
// above a lower one. None is no layer and is never declared by a window.
#include <cstdint>

enum class UILayerType : int32_t {
    None = -1,
    Bottom = 0,
    Normal = 1,
    Top = 2,
    Highest = 3,
    Animation = 4,
    Tips = 5,
    Loading = 6,
    System = 7,
};
