#pragma once
// One row of a configuration table: its position in the table (set when the table is loaded), its id and its
// text key (empty when the row has none), read from the configuration document by those member names. A row
// knows the document and the table it comes from.
#include <cstdint>
#include <string>

#include "services/serialize/JsonRecord.h"

struct BaseVO {
    int32_t index = 0;
    int32_t id = 0;
    std::string key;

    virtual ~BaseVO() = default;
    virtual std::string FileName() const { return "Config"; }
    virtual std::string VOName() const = 0;

    GLIMWICK_RECORD(BaseVO, index, id, key)
};
