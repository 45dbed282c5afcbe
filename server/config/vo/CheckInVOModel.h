#pragma once
// The table "CheckIn" and its row.
#include <cstdint>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct CheckInVO : BaseVO {
    int32_t reward = 0;
    int32_t interstitial = 0;
    int32_t video = 0;
    std::string VOName() const override { return "CheckIn"; }
    GLIMWICK_RECORD_BASE(CheckInVO, BaseVO, reward, interstitial, video)
};

class CheckInVOModel : public BaseVOModel<CheckInVOModel, CheckInVO> {
public:
    static constexpr const char* TableName = "CheckIn";
    std::string DescName() const override { return "Q_签到数值表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
