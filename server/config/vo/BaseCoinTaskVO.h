#pragma once
// The row type shared by the tables of one pair; each table's row answers its own table name.
#include <cstdint>
#include <string>
#include <vector>
#include "server/config/BaseVO.h"

struct BaseCoinTaskVO : BaseVO {
    std::vector<int32_t> combo;
    int32_t reward = 0;
    int32_t total = 0;
    std::string content;
    std::string imgUrl;
    bool isCongratulation = false;
    bool isDouble = false;
    bool hasGpCard = false;
    GLIMWICK_RECORD_BASE(BaseCoinTaskVO, BaseVO, combo, reward, total, content, imgUrl, isCongratulation, isDouble,
                         hasGpCard)
};
