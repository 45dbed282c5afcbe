#pragma once
// The table "PassCoin1": BasePassCoinVO rows.
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"
#include "server/config/vo/BasePassCoinVO.h"

struct PassCoin1VO : BasePassCoinVO {
    std::string VOName() const override { return "PassCoin1"; }
};

class PassCoin1VOModel : public BaseVOModel<PassCoin1VOModel, PassCoin1VO> {
public:
    static constexpr const char* TableName = "PassCoin1";
    std::string DescName() const override { return "T_通关金币表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
