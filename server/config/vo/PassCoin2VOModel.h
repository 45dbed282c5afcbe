#pragma once
// The table "PassCoin2": BasePassCoinVO rows.
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"
#include "server/config/vo/BasePassCoinVO.h"

struct PassCoin2VO : BasePassCoinVO {
    std::string VOName() const override { return "PassCoin2"; }
};

class PassCoin2VOModel : public BaseVOModel<PassCoin2VOModel, PassCoin2VO> {
public:
    static constexpr const char* TableName = "PassCoin2";
    std::string DescName() const override { return "T_通关金币表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
