#pragma once
// The table "PpCardConst" and its row. Its rows fill PpCardConstVOStatic.
#include <string>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"
#include "services/serialize/Json.h"

struct PpCardConstVO : BaseVO {
    std::string staticKey;
    Json staticValue;
    std::string VOName() const override { return "PpCardConst"; }
    GLIMWICK_RECORD_BASE(PpCardConstVO, BaseVO, staticKey, staticValue)
};

class PpCardConstVOModel : public BaseVOModel<PpCardConstVOModel, PpCardConstVO> {
public:
    static constexpr const char* TableName = "PpCardConst";
    std::string DescName() const override { return "P_PP卡常量表_A.xlsx"; }
    std::string VOName() const override { return TableName; }

protected:
    void InitVOStatic() override;
};
