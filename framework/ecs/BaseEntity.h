#pragma once
// An entity: an object that carries state. instId and entityType are the derived entity's to fill.
#include <cstdint>

class BaseEntity {
public:
    virtual ~BaseEntity() = default;

    uint32_t instId = 0;
    int32_t entityType = 0;

    virtual void Init() {}
    virtual void Dispose() {}
};
