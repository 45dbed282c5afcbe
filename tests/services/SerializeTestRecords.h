#pragma once
// Records shaped like the protocol's, shared by the JSON reading and writing tests.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/OrderedMap.h"
#include "services/serialize/SerializeUtil.h"

namespace serialize_test {

enum class Colour : int32_t { Red = 0, Green = 1, Blue = 5 };

struct TaskReward {
    int32_t c = 0;
    int32_t get = 0;
    GLIMWICK_RECORD(TaskReward, c, get)
};

struct Sample {
    int32_t curLevel = 1;
    int64_t data_ver = 0;
    bool useNewDiff = true;
    float gpCardCurrentReward = 0;
    double coin = 500;
    std::string _coin = "0";
    std::string gpCardTableName;
    Colour colour = Colour::Green;
    int32_t switch_ = 0;
    std::vector<int32_t> propCount{1, 1, 1, 1};
    std::map<int32_t, bool> dailyLevelChestDict;
    runtime::OrderedMap<std::string, int32_t> daily;
    std::shared_ptr<TaskReward> lastReward;
    std::optional<std::string> conf_hash;
    Json ads;
    TaskReward reward;
    GLIMWICK_RECORD(Sample, curLevel, data_ver, useNewDiff, gpCardCurrentReward, coin, _coin, gpCardTableName, colour,
                    switch_, propCount, dailyLevelChestDict, daily, lastReward, conf_hash, ads, reward)
};

struct BaseJsonProto {
    virtual ~BaseJsonProto() = default;
    std::string type;
    GLIMWICK_RECORD(BaseJsonProto, type)
};

struct BaseS2CJsonProto : BaseJsonProto {
    std::string err;
    std::string mJson;  // the raw text as received: not a member of the JSON form
    GLIMWICK_RECORD_BASE(BaseS2CJsonProto, BaseJsonProto, err)
};

template <typename T>
struct S2CJsonProto : BaseS2CJsonProto {
    T data;
    GLIMWICK_RECORD_BASE(S2CJsonProto, BaseS2CJsonProto, data)
};

struct S2C_heartbeat_data {
    int32_t time = 0;
    GLIMWICK_RECORD(S2C_heartbeat_data, time)
};

// A message class that only sets its type: written and read as its base record.
struct S2C_heartbeat : S2CJsonProto<S2C_heartbeat_data> {
    S2C_heartbeat() { type = "S2C_heartbeat"; }
};

struct Empty {
    GLIMWICK_RECORD(Empty)
};

}  // namespace serialize_test
