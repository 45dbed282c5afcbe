#include "channel/statistic/FBStatisticUtil.h"

#include "framework/log/LogUtil.h"

void FBStatisticUtil::SpendCreditsEvent(FBMoneyType contentType, const std::string& contentId, double totalValue) {
    LogUtil::LogFormat("[FBStatisticUtil]fb_mobile_spent_credits {0} {1} {2}",
                       contentType == FBMoneyType::Coin ? "Coin" : "Credit", contentId, totalValue);
    if (spendCreditsRecorder)
        spendCreditsRecorder(contentType, contentId, totalValue);
}
