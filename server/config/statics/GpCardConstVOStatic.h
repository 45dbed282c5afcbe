#pragma once
// The named constants of the table "GpCardConst", filled when the table is parsed; the key class holds the row
// ids.
#include <cstdint>
#include <string>
#include <vector>

class GpCardConstVOStaticKey {
public:
    static constexpr int32_t GpCardTableName = 1;
    static constexpr int32_t GpCardMaxReward = 2;
    static constexpr int32_t gpCard1DailyLimit = 3;
    static constexpr int32_t revivalLimit = 4;
    static constexpr int32_t propLimit = 5;
};

class GpCardConstVOStatic {
public:
    static inline std::string GpCardTableName;
    static inline float GpCardMaxReward = 0;
    static inline int32_t gpCard1DailyLimit = 0;
    static inline int32_t revivalLimit = 0;
    static inline std::vector<int32_t> propLimit;
};
