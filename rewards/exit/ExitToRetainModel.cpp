/*
 * Converts coins to dollars and a dollar sum to a percentage of the target.
 */
#include "rewards/exit/ExitToRetainModel.h"

#include "platform/runtime/Math.h"
#include "server/common/CommonGlobal.h"

double ExitToRetainModel::CoinToDollar(double coins) {
    double rate = CommonGlobal::Instance().UseRate();
    // Written this way round so that NaN is caught too.
    if (!(rate > 0)) {
        LogUtil::LogWarning("[ExitToRetainModel]CoinToDollar: no exchange rate above 0, counted as 1");
        rate = 1;
    }
    // 28000 coins at rate 2 give 5, then 2.5.
    return runtime::RoundHalfEven(coins / 5600 / rate, 2);
}

int32_t ExitToRetainModel::CalcDollarPercent(double total, int32_t) const {
    if (total >= mTargetDollar)
        return 100;
    if (total <= 0)
        return 0;
    // A total of 1.24 gives 24.8, so 25.
    return static_cast<int32_t>(runtime::RoundHalfEven(total / mTargetDollar * 100));
}
