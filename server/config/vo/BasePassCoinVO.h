#pragma once
// The row type shared by the tables of one pair; each table's row answers its own table name.
#include <cstdint>
#include "server/config/BaseVO.h"

struct BasePassCoinVO : BaseVO {
    int32_t reward = 0;
    GLIMWICK_RECORD_BASE(BasePassCoinVO, BaseVO, reward)
};
