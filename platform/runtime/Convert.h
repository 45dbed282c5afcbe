#pragma once
// The original library's Convert: number conversions that round half to even and refuse values out of range.
#include <cstdint>

namespace runtime {

class Convert {
public:
    // Rounds half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); throws runtime::OverflowException for NaN or a result
    // outside the int range.
    static int32_t ToInt32(double value);
    static int64_t ToInt64(double value);
};

}  // namespace runtime
