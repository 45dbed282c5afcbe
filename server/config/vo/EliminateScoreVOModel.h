#pragma once
// The table "EliminateScore" and its row.
#include <cstdint>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct EliminateScoreVO : BaseVO {
    int32_t blocks = 0;
    int32_t score = 0;
    std::string VOName() const override { return "EliminateScore"; }
    GLIMWICK_RECORD_BASE(EliminateScoreVO, BaseVO, blocks, score)
};

class EliminateScoreVOModel : public BaseVOModel<EliminateScoreVOModel, EliminateScoreVO> {
public:
    static constexpr const char* TableName = "EliminateScore";
    std::string DescName() const override { return "X_消除分数统计表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
