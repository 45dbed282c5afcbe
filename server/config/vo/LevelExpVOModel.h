#pragma once
// The table "LevelExp" and its row.
#include <cstdint>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct LevelExpVO : BaseVO {
    int32_t exp1 = 0;
    int32_t coin1 = 0;
    int32_t exp2 = 0;
    int32_t coin2 = 0;
    std::string VOName() const override { return "LevelExp"; }
    GLIMWICK_RECORD_BASE(LevelExpVO, BaseVO, exp1, coin1, exp2, coin2)
};

class LevelExpVOModel : public BaseVOModel<LevelExpVOModel, LevelExpVO> {
public:
    static constexpr const char* TableName = "LevelExp";
    std::string DescName() const override { return "D_等级经验表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
