#pragma once
// The table "PropLimit" and its row.
#include <cstdint>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct PropLimitVO : BaseVO {
    int32_t propCount = 0;
    int32_t propLimit = 0;
    std::string VOName() const override { return "PropLimit"; }
    GLIMWICK_RECORD_BASE(PropLimitVO, BaseVO, propCount, propLimit)
};

class PropLimitVOModel : public BaseVOModel<PropLimitVOModel, PropLimitVO> {
public:
    static constexpr const char* TableName = "PropLimit";
    std::string DescName() const override { return "D_道具上限表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
