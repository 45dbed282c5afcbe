#pragma once
// The table "gpCard1": baseGpCardVO rows.
#include <vector>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"
#include "server/config/vo/baseGpCardVO.h"

struct gpCard1VO : baseGpCardVO {
    float gpCardMin = 0;
    float gpCardMax = 0;
    float rewardMin = 0;
    float rewardMax = 0;
    float rewardAverage = 0;
    std::vector<float> confPos;
    std::string VOName() const override { return "gpCard1"; }
    GLIMWICK_RECORD_BASE(gpCard1VO, baseGpCardVO, gpCardMin, gpCardMax, rewardMin, rewardMax, rewardAverage, confPos)
};

class gpCard1VOModel : public BaseVOModel<gpCard1VOModel, gpCard1VO> {
public:
    static constexpr const char* TableName = "gpCard1";
    std::string DescName() const override { return "S_实物卡数值表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
