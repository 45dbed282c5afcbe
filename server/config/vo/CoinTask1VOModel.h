#pragma once
// The table "CoinTask1": BaseCoinTaskVO rows.
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"
#include "server/config/vo/BaseCoinTaskVO.h"

struct CoinTask1VO : BaseCoinTaskVO {
    std::string VOName() const override { return "CoinTask1"; }
};

class CoinTask1VOModel : public BaseVOModel<CoinTask1VOModel, CoinTask1VO> {
public:
    static constexpr const char* TableName = "CoinTask1";
    std::string DescName() const override { return "J_金币任务表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
