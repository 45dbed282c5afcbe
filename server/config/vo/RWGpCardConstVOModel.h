#pragma once
// The table "RWGpCardConst" and its row. Rows are also found by their key. Its rows fill RWGpCardConstVOStatic.
#include <string>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"
#include "services/serialize/Json.h"

struct RWGpCardConstVO : BaseVO {
    std::string staticKey;
    Json staticValue;
    std::string VOName() const override { return "RWGpCardConst"; }
    GLIMWICK_RECORD_BASE(RWGpCardConstVO, BaseVO, staticKey, staticValue)
};

class RWGpCardConstVOModel : public BaseVOModel<RWGpCardConstVOModel, RWGpCardConstVO> {
public:
    static constexpr const char* TableName = "RWGpCardConst";
    std::string DescName() const override { return "S_实物卡常量表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
    bool HasKeyIndex() const override { return true; }

protected:
    void InitVOStatic() override;
};
