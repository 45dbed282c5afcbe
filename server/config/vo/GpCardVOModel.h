#pragma once
// The table "GpCard" and its row.
#include <vector>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct GpCardVO : BaseVO {
    float level = 0;
    std::vector<float> rewardRange;
    float rewardAverage = 0;
    float probability = 0;
    float externalRate = 0;
    std::string VOName() const override { return "GpCard"; }
    GLIMWICK_RECORD_BASE(GpCardVO, BaseVO, level, rewardRange, rewardAverage, probability, externalRate)
};

class GpCardVOModel : public BaseVOModel<GpCardVOModel, GpCardVO> {
public:
    static constexpr const char* TableName = "GpCard";
    std::string DescName() const override { return "S_实物卡产出数值表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
