#pragma once
// The table "RewardScores" and its row.
#include <cstdint>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct RewardScoresVO : BaseVO {
    int32_t rewardScores = 0;
    std::string VOName() const override { return "RewardScores"; }
    GLIMWICK_RECORD_BASE(RewardScoresVO, BaseVO, rewardScores)
};

class RewardScoresVOModel : public BaseVOModel<RewardScoresVOModel, RewardScoresVO> {
public:
    static constexpr const char* TableName = "RewardScores";
    std::string DescName() const override { return "T_通关奖励表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
