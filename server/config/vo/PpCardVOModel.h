#pragma once
// The table "PpCard" and its row.
#include <cstdint>
#include <string>
#include <vector>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct PpCardVO : BaseVO {
    int32_t reward = 0;
    std::vector<std::string> redeemCountries;
    std::vector<std::string> redeemVers;
    std::vector<int32_t> dailyRedeemLimit;
    float externalRate = 0;
    int32_t activeDays = 0;
    int32_t level = 0;
    int32_t propUseCount = 0;
    std::string VOName() const override { return "PpCard"; }
    GLIMWICK_RECORD_BASE(PpCardVO, BaseVO, reward, redeemCountries, redeemVers, dailyRedeemLimit, externalRate,
                         activeDays, level, propUseCount)
};

class PpCardVOModel : public BaseVOModel<PpCardVOModel, PpCardVO> {
public:
    static constexpr const char* TableName = "PpCard";
    std::string DescName() const override { return "P_PP卡兑换条件表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
