#pragma once
// A claimed task reward: the task's count `c` and what was got for it.
#include <cstdint>

#include "services/serialize/JsonRecord.h"

class TaskReward {
public:
    TaskReward() = default;
    TaskReward(int32_t c, int32_t get) : c(c), get(get) {}

    int32_t c = 0;
    int32_t get = 0;

    bool operator==(const TaskReward&) const = default;

    GLIMWICK_RECORD(TaskReward, c, get)
};
