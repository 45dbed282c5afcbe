#pragma once
// The table "RandomChest2": BaseRandomChestVO rows.
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"
#include "server/config/vo/BaseRandomChestVO.h"

struct RandomChest2VO : BaseRandomChestVO {
    std::string VOName() const override { return "RandomChest2"; }
};

class RandomChest2VOModel : public BaseVOModel<RandomChest2VOModel, RandomChest2VO> {
public:
    static constexpr const char* TableName = "RandomChest2";
    std::string DescName() const override { return "S_随机宝箱数值表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
