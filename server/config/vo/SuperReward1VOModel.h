#pragma once
// The table "SuperReward1": BaseSuperRewardVO rows.
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"
#include "server/config/vo/BaseSuperRewardVO.h"

struct SuperReward1VO : BaseSuperRewardVO {
    std::string VOName() const override { return "SuperReward1"; }
};

class SuperReward1VOModel : public BaseVOModel<SuperReward1VOModel, SuperReward1VO> {
public:
    static constexpr const char* TableName = "SuperReward1";
    std::string DescName() const override { return "C_超级消除奖励数值表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
