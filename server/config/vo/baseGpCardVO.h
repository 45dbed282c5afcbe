#pragma once
// The row type shared by the tables of one pair; each table's row answers its own table name.
#include "server/config/BaseVO.h"

struct baseGpCardVO : BaseVO {
    float reward = 0;
    float percent = 0;
    GLIMWICK_RECORD_BASE(baseGpCardVO, BaseVO, reward, percent)
};
