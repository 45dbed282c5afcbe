#pragma once
// The platform component and its root object "[PlatformOS]".
#include <cstdint>

#include "framework/app/BasePlatformOS.h"
#include "framework/app/PlatformOSType.h"
#include "platform/engine/GameObject.h"

class PlatformOS {
public:
    static inline PlatformOSType CurrType = PlatformOSType::None;
    static inline engine::Ref<BasePlatformOS> Current;
    static inline engine::Ref<engine::GameObject> PlatformOSRoot;

    // Empties the current platform, then creates "[PlatformOS]" (surviving scene loads) with the Android
    // platform component, the platform the program is built for.
    static void Init();
    static void Dispose();
    static int32_t GetPlatformOSId() { return static_cast<int32_t>(CurrType); }
};
