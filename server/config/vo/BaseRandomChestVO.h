#pragma once
// The row type shared by the tables of one pair; each table's row answers its own table name.
#include <cstdint>
#include "server/config/BaseVO.h"

struct BaseRandomChestVO : BaseVO {
    int32_t type = 0;
    int32_t propId = 0;
    int32_t weight = 0;
    int32_t minCoins = 0;
    int32_t maxCoins = 0;
    int32_t coinLimit = 0;
    GLIMWICK_RECORD_BASE(BaseRandomChestVO, BaseVO, type, propId, weight, minCoins, maxCoins, coinLimit)
};
