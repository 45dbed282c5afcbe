#pragma once
// The table "RandomChest1": BaseRandomChestVO rows.
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"
#include "server/config/vo/BaseRandomChestVO.h"

struct RandomChest1VO : BaseRandomChestVO {
    std::string VOName() const override { return "RandomChest1"; }
};

class RandomChest1VOModel : public BaseVOModel<RandomChest1VOModel, RandomChest1VO> {
public:
    static constexpr const char* TableName = "RandomChest1";
    std::string DescName() const override { return "S_随机宝箱数值表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
