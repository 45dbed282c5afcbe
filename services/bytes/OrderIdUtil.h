#pragma once
// Order id texts: a counter and the local time ("3_20240517094103"), or the hash of a new random GUID.
// Main thread only: the counter is shared by all calls.
#include <cstdint>
#include <string>

class OrderIdUtil {
public:
    // `pre`, the counter (1 to 1000, then 0 and on again), "_", and the local time as "yyyyMMddHHmmss".
    static std::string GenerateTimeId(const std::string& pre = std::string());
    // `pre` and the 32-bit hash code of a new random GUID in decimal (it may begin with "-").
    static std::string GenerateGuid(const std::string& pre = std::string());

    static inline int32_t m_timeAcc = 0;
};
