#pragma once
// Rounding as the original language library does it: the default mode is half to even (banker's rounding),
// the away-from-zero mode is what custom and fixed number formats use.
#include <cmath>
#include <cstdint>

namespace runtime {

// Half to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0.
inline double RoundHalfEven(double value) {
    return std::nearbyint(value);  // the default floating-point environment rounds to nearest, ties to even
}

// Half away from zero: 0.5 -> 1, -0.5 -> -1, 2.5 -> 3.
inline double RoundHalfAwayFromZero(double value) {
    return std::round(value);
}

// Rounds to `digits` decimal places (0 to 15), half to even, as Math.Round(value, digits): whenever |value| < 1e16
// the value is scaled by 10^digits, rounded and scaled back, so Round(1e14, 15) gives 99999999999999.984.
double RoundHalfEven(double value, int digits);
// Rounds to `digits` decimal places, half away from zero, as Math.Round(value, digits, AwayFromZero).
double RoundHalfAwayFromZero(double value, int digits);

// The engine's RoundToInt: half to even, saturating at the int range.
int32_t RoundToInt(float value);

}  // namespace runtime
