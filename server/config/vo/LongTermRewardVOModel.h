#pragma once
// The table "LongTermReward" and its row.
#include <cstdint>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct LongTermRewardVO : BaseVO {
    int32_t level_complete = 0;
    float reward = 0;
    std::string VOName() const override { return "LongTermReward"; }
    GLIMWICK_RECORD_BASE(LongTermRewardVO, BaseVO, level_complete, reward)
};

class LongTermRewardVOModel : public BaseVOModel<LongTermRewardVOModel, LongTermRewardVO> {
public:
    static constexpr const char* TableName = "LongTermReward";
    std::string DescName() const override { return "C_长期奖励表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
