#pragma once
// The table "Spin" and its row.
#include <cstdint>
#include <string>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct SpinVO : BaseVO {
    float rate = 0;
    int32_t propID = 0;
    int32_t reward = 0;
    std::string icon;
    std::string VOName() const override { return "Spin"; }
    GLIMWICK_RECORD_BASE(SpinVO, BaseVO, rate, propID, reward, icon)
};

class SpinVOModel : public BaseVOModel<SpinVOModel, SpinVO> {
public:
    static constexpr const char* TableName = "Spin";
    std::string DescName() const override { return "Z_转盘表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
