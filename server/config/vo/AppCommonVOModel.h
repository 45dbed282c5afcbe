#pragma once
// The table "AppCommon" and its row. Its rows fill AppCommonVOStatic.
#include <string>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"
#include "services/serialize/Json.h"

struct AppCommonVO : BaseVO {
    std::string staticKey;
    Json staticValue;
    std::string VOName() const override { return "AppCommon"; }
    GLIMWICK_RECORD_BASE(AppCommonVO, BaseVO, staticKey, staticValue)
};

class AppCommonVOModel : public BaseVOModel<AppCommonVOModel, AppCommonVO> {
public:
    static constexpr const char* TableName = "AppCommon";
    std::string DescName() const override { return "T_应用通用表_A.xlsx"; }
    std::string VOName() const override { return TableName; }

protected:
    void InitVOStatic() override;
};
