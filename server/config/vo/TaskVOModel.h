#pragma once
// The table "Task" and its row.
#include <cstdint>
#include <string>
#include "server/config/BaseVO.h"
#include "server/config/BaseVOModel.h"

struct TaskVO : BaseVO {
    int32_t type = 0;
    std::string taskKey;
    std::string desc;
    int32_t value = 0;
    int32_t joinId = 0;
    int32_t rewardType = 0;
    int32_t reward = 0;
    std::string VOName() const override { return "Task"; }
    GLIMWICK_RECORD_BASE(TaskVO, BaseVO, type, taskKey, desc, value, joinId, rewardType, reward)
};

class TaskVOModel : public BaseVOModel<TaskVOModel, TaskVO> {
public:
    static constexpr const char* TableName = "Task";
    std::string DescName() const override { return "R_任务表_A.xlsx"; }
    std::string VOName() const override { return TableName; }
};
