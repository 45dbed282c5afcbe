/*
 * Rounds a double, tests the rounded value against the target range, and then casts, because
 * casting an out-of-range double is undefined.
 */
#include "platform/runtime/Convert.h"

#include <cmath>

#include "platform/runtime/Exceptions.h"

namespace runtime {

int32_t Convert::ToInt32(double value) {
    const double rounded = std::nearbyint(value);
    // Negated so that NaN, which fails both comparisons, throws as well.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
        throw OverflowException("Value was either too large or too small for an Int32.");
    }
    return static_cast<int32_t>(rounded);
}

int64_t Convert::ToInt64(double value) {
    const double rounded = std::nearbyint(value);
    // The upper bound is strict: 2^63 - 1 has no exact double, and 2^63 itself is one too large.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) {
        throw OverflowException("Value was either too large or too small for an Int64.");
    }
    return static_cast<int64_t>(rounded);
}

}  // namespace runtime
