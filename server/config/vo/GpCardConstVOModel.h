#pragma once
// The table "GpCardConst" and its row. Its rows fill GpCardConstVOStatic.
#include <string>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"
#include "services/serialize/Json.h"

struct GpCardConstVO : BaseVO {
    std::string staticKey;
    Json staticValue;
    std::string VOName() const override { return "GpCardConst"; }
    GLIMWICK_RECORD_BASE(GpCardConstVO, BaseVO, staticKey, staticValue)
};

class GpCardConstVOModel : public BaseVOModel<GpCardConstVOModel, GpCardConstVO> {
public:
    static constexpr const char* TableName = "GpCardConst";
    std::string DescName() const override { return "S_实物卡常量表_A.xlsx"; }
    std::string VOName() const override { return TableName; }

protected:
    void InitVOStatic() override;
};
