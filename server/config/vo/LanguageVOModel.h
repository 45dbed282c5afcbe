#pragma once
// The table "Language" and its row. Rows are also found by their key.
#include <string>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct LanguageVO : BaseVO {
    std::string en;
    std::string VOName() const override { return "Language"; }
    GLIMWICK_RECORD_BASE(LanguageVO, BaseVO, en)
};

class LanguageVOModel : public BaseVOModel<LanguageVOModel, LanguageVO> {
public:
    static constexpr const char* TableName = "Language";
    std::string DescName() const override { return "Y_语言表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
    bool HasKeyIndex() const override { return true; }
};
