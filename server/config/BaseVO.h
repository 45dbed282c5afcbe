#pragma once
// A row of a configuration table: its position in the table (set at load), its id and its text key. A row
// knows the name of its table, so that a currency change can be tagged with the row that caused it.
#include <cstdint>
#include <string>

#include "services/serialize/JsonRecord.h"

class BaseVO {
public:
    virtual ~BaseVO() = default;

    int32_t index = 0;
    int32_t id = 0;
    std::string key;

    // The name of the document the row comes from.
    virtual std::string FileName() const { return "Config"; }
    // The name of the row's table ("PassCoin1").
    virtual std::string VOName() const = 0;

    GLIMWICK_RECORD(BaseVO, index, id, key)
};
