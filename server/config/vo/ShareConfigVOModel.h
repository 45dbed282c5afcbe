#pragma once
// The table "ShareConfig" and its row.
#include <string>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct ShareConfigVO : BaseVO {
    std::string jump;
    std::string androidLink;
    std::string VOName() const override { return "ShareConfig"; }
    GLIMWICK_RECORD_BASE(ShareConfigVO, BaseVO, jump, androidLink)
};

class ShareConfigVOModel : public BaseVOModel<ShareConfigVOModel, ShareConfigVO> {
public:
    static constexpr const char* TableName = "ShareConfig";
    std::string DescName() const override { return "S_社媒入口_C.xlsx"; }
    std::string VOName() const override { return TableName; }
};
