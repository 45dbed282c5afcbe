#pragma once
// The reward layer's configuration, created once at engine load as the last step of the launcher.
#include <memory>

#include "rewards/config/RwFacade.h"

class RwConfig {
public:
    static inline std::shared_ptr<RwFacade> customConfig;

    // customConfig = a new configuration object; its placement names are copied into AdsConfig.
    static void InitConfig();
};
