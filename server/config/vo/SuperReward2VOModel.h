#pragma once
// The table "SuperReward2": BaseSuperRewardVO rows.
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"
#include "server/config/vo/BaseSuperRewardVO.h"

struct SuperReward2VO : BaseSuperRewardVO {
    std::string VOName() const override { return "SuperReward2"; }
};

class SuperReward2VOModel : public BaseVOModel<SuperReward2VOModel, SuperReward2VO> {
public:
    static constexpr const char* TableName = "SuperReward2";
    std::string DescName() const override { return "C_超级消除奖励数值表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
