#pragma once
// The table "CoinTask2": BaseCoinTaskVO rows.
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"
#include "server/config/vo/BaseCoinTaskVO.h"

struct CoinTask2VO : BaseCoinTaskVO {
    std::string VOName() const override { return "CoinTask2"; }
};

class CoinTask2VOModel : public BaseVOModel<CoinTask2VOModel, CoinTask2VO> {
public:
    static constexpr const char* TableName = "CoinTask2";
    std::string DescName() const override { return "J_金币任务表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
