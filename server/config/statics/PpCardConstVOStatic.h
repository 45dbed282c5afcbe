#pragma once
// The named constants of the table "PpCardConst", filled when the table is parsed; the key class holds the row
// ids.
#include <cstdint>
#include <string>

#include "platform/runtime/OrderedMap.h"

class PpCardConstVOStaticKey {
public:
    static constexpr int32_t propUseCountRate = 1;
};

class PpCardConstVOStatic {
public:
    // Kept in the document's order.
    static inline runtime::OrderedMap<std::string, float> propUseCountRate;
};
