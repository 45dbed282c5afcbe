#pragma once
// The named constants of the table "RWGpCardConst", filled when the table is parsed; the key class holds the row
// ids.
#include <cstdint>
#include <vector>

class RWGpCardConstVOStaticKey {
public:
    static constexpr int32_t maxReward = 1;
    static constexpr int32_t dayLimitRewardCount = 2;
    static constexpr int32_t rewardRange = 3;
    static constexpr int32_t rewardCD = 4;
};

class RWGpCardConstVOStatic {
public:
    static inline float maxReward = 0;
    static inline int32_t dayLimitRewardCount = 0;
    static inline std::vector<float> rewardRange;
    static inline float rewardCD = 0;
};
