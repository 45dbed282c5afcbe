#pragma once
// Weighted picks over parallel lists of values and integer weights.
#include <cstddef>
#include <cstdint>
#include <vector>

class RandomUtil {
public:
    // Draws r in [0, total) and returns the first value whose running sum of weights exceeds r. With a total of
    // 0 (or below) nothing is drawn and the last value comes back; lists of different lengths, or empty ones,
    // give the value type's empty value. Both cases are logged.
    template <typename T>
    static T ValueByWeight(const std::vector<T>& values, const std::vector<int32_t>& weights) {
        const int32_t index = IndexByWeight(values.size(), weights);
        return index < 0 ? T{} : values[static_cast<size_t>(index)];
    }

    // The index ValueByWeight picks, or -1 when there is nothing to pick.
    static int32_t IndexByWeight(size_t valueCount, const std::vector<int32_t>& weights);
};
