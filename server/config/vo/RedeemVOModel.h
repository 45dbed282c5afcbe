#pragma once
// The table "Redeem" and its row.
#include <cstdint>
#include <string>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct RedeemVO : BaseVO {
    int32_t amount = 0;
    std::string unit;
    std::string VOName() const override { return "Redeem"; }
    GLIMWICK_RECORD_BASE(RedeemVO, BaseVO, amount, unit)
};

class RedeemVOModel : public BaseVOModel<RedeemVOModel, RedeemVO> {
public:
    static constexpr const char* TableName = "Redeem";
    std::string DescName() const override { return "P_PP卡兑换_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
