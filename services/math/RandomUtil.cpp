/*
 * Picks an index by integer weight: it checks the lists, sums the weights, draws once below the
 * total and walks the running sum until it passes the draw. ValueByWeight turns a negative index
 * into an empty value.
 */
#include "services/math/RandomUtil.h"

#include "framework/log/LogUtil.h"
#include "platform/engine/Random.h"

int32_t RandomUtil::IndexByWeight(size_t valueCount, const std::vector<int32_t>& weights) {
    if (valueCount != weights.size() || weights.empty()) {
        LogUtil::LogError("[RandomUtil]: RandomByWeight params error");
        return -1;
    }
    // Sums wrap at 32 bits as the original's integer arithmetic does, instead of overflowing.
    uint32_t total = 0;
    for (int32_t w : weights)
        total += static_cast<uint32_t>(w);
    const int32_t last = static_cast<int32_t>(weights.size()) - 1;
    if (static_cast<int32_t>(total) <= 0) {
        LogUtil::LogWarningFormat("[RandomUtil]: ValueByWeight total weight is {0}, the last value is taken",
                                  static_cast<int32_t>(total));
        return last;
    }
    const int32_t r = engine::Random::Range(0, static_cast<int32_t>(total));
    uint32_t running = 0;
    // Weights 2, 0, 3 with r = 2 give running sums 2, 2, 5, so index 2 is returned; draws 0 and 1
    // return index 0.
    for (int32_t i = 0; i <= last; ++i) {
        running += static_cast<uint32_t>(weights[static_cast<size_t>(i)]);
        if (static_cast<int32_t>(running) > r)
            return i;
    }
    return last;
}
