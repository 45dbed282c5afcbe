#pragma once
// The table "PropRedeem" and its row.
#include <cstdint>
#include <string>
#include <vector>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct PropRedeemVO : BaseVO {
    int32_t Coins = 0;
    std::vector<int32_t> propIndex;
    std::vector<int32_t> addCount;
    std::string IconName;
    std::string Title;
    std::string VOName() const override { return "PropRedeem"; }
    GLIMWICK_RECORD_BASE(PropRedeemVO, BaseVO, Coins, propIndex, addCount, IconName, Title)
};

class PropRedeemVOModel : public BaseVOModel<PropRedeemVOModel, PropRedeemVO> {
public:
    static constexpr const char* TableName = "PropRedeem";
    std::string DescName() const override { return "D_道具购买表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
