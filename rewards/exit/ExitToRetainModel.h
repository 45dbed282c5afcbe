#pragma once
// The sums of the exit-to-retain window: the dollar value of a coin balance and how far it is towards the $5
// redeem target.
#include <cstdint>

#include "framework/module/BaseModel.h"

class ExitToRetainModel : public BaseModel {
public:
    // The dollar target.
    static constexpr int32_t mTargetDollar = 5;

    // coins / 5600 / the cash exchange rate, rounded to 2 decimals, halves to even. A rate of 0 or below (no
    // redeem configuration yet) is logged and counted as 1.
    double CoinToDollar(double coins);
    // 100 from the target up, 0 at 0 and below, else total / target × 100 rounded to an int, halves to even. The
    // target is always mTargetDollar; the argument is not read.
    int32_t CalcDollarPercent(double total, int32_t target = mTargetDollar) const;
};
