#pragma once
// The object layers the program names, and their indexes (looked up once, at static initialisation).
// "Everything" is no layer, so its index is -1.
#include <cstdint>
#include <string>

#include "platform/engine/LayerMask.h"

class LayerMaskConst {
public:
    static inline const std::string Everything_Name = "Everything";
    static inline const std::string Default_Name = "Default";
    static inline const std::string UI_Name = "UI";

    static inline const int32_t Everything = engine::LayerMask::NameToLayer(Everything_Name);
    static inline const int32_t Default = engine::LayerMask::NameToLayer(Default_Name);
    static inline const int32_t UI = engine::LayerMask::NameToLayer(UI_Name);
};
