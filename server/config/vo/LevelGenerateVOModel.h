#pragma once
// The table "LevelGenerate" and its row.
#include <cstdint>
#include <vector>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct LevelGenerateVO : BaseVO {
    std::vector<int32_t> countArr;
    std::vector<int32_t> weightArr;
    int32_t minBlockSize = 0;
    int32_t maxBlockSize = 0;
    float largeSizeChance = 0;
    std::string VOName() const override { return "LevelGenerate"; }
    GLIMWICK_RECORD_BASE(LevelGenerateVO, BaseVO, countArr, weightArr, minBlockSize, maxBlockSize, largeSizeChance)
};

class LevelGenerateVOModel : public BaseVOModel<LevelGenerateVOModel, LevelGenerateVO> {
public:
    static constexpr const char* TableName = "LevelGenerate";
    std::string DescName() const override { return "G_关卡生成配置表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
