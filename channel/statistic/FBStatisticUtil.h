#pragma once
// Ready-made Facebook analytics events. The spend event reaches the channel once the analytics facade stands;
// until then it is logged and handed to `spendCreditsRecorder` when one is set (tests set it).
#include <functional>
#include <string>

#include "channel/statistic/FBMoneyType.h"

class FBStatisticUtil {
public:
    using SpendCreditsRecorder = std::function<void(FBMoneyType, const std::string&, double)>;

    static void SpendCreditsEvent(FBMoneyType contentType, const std::string& contentId, double totalValue);

    static inline SpendCreditsRecorder spendCreditsRecorder;
};
