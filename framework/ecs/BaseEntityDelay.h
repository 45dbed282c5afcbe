#pragma once
// An entity that a deferred-removal list can drop later: it carries the destroyed flag.
#include <cstdint>

#include "framework/pool/DelayItem.h"

class BaseEntityDelay : public DelayItem {
public:
    uint32_t instId = 0;
    int32_t entityType = 0;

    virtual void Init() {}
    virtual void Dispose() {}
};
