#pragma once
// The configuration object in use.
#include "rewards/config/CustomConfig.h"

class RwFacade : public CustomConfig {
public:
    bool canUpdate = true;
};
