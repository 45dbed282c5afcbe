#pragma once
// Where an object lifted into a layer came from: its parent and its child index there at the first lift.
#include <cstdint>
#include <memory>

#include "platform/toolkit/GComponent.h"

struct UIParentInfo {
    std::weak_ptr<toolkit::GComponent> parent;
    int32_t index = 0;
};
