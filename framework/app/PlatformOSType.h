/*
 * Numbers the platforms; PlatformOS::GetPlatformOSId returns these values as plain integers.
 */
#pragma once
#include <cstdint>

enum class PlatformOSType : int32_t {
    None = 0,
    Window = 1,
    Android = 2,
    iOS = 3,
};
