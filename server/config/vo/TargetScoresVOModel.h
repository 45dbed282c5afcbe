#pragma once
// The table "TargetScores" and its row.
#include <cstdint>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct TargetScoresVO : BaseVO {
    int32_t targetScores = 0;
    std::string VOName() const override { return "TargetScores"; }
    GLIMWICK_RECORD_BASE(TargetScoresVO, BaseVO, targetScores)
};

class TargetScoresVOModel : public BaseVOModel<TargetScoresVOModel, TargetScoresVO> {
public:
    static constexpr const char* TableName = "TargetScores";
    std::string DescName() const override { return "M_目标分数表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
