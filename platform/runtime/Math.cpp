#include "platform/runtime/Math.h"

#include <limits>

namespace runtime {

namespace {
// Powers of ten that are exact in a double, so scaling adds no error of its own.
constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Scales by the power of ten, rounds and scales back whenever |value| < 1e16, as the original does; the
// scaling may itself move the last bit (Round(1e14, 15) gives 99999999999999.984).
template <double (*Round)(double)>
double RoundDigits(double value, int digits) {
    if (digits <= 0)
        return Round(value);
    if (digits > 15)
        digits = 15;
    if (std::fabs(value) >= 1e16)
        return value;
    const double scale = kPow10[digits];
    return Round(value * scale) / scale;
}

double Even(double v) {
    return std::nearbyint(v);
}
double Away(double v) {
    return std::round(v);
}
}  // namespace

double RoundHalfEven(double value, int digits) {
    return RoundDigits<Even>(value, digits);
}
double RoundHalfAwayFromZero(double value, int digits) {
    return RoundDigits<Away>(value, digits);
}

int32_t RoundToInt(float value) {
    const double r = std::nearbyint(static_cast<double>(value));
    if (std::isnan(r))
        return std::numeric_limits<int32_t>::min();
    if (r >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

}  // namespace runtime
