#pragma once
// Ready-made Facebook analytics events, sent through the channel manager.
#include <string>

#include "channel/statistic/FBMoneyType.h"

class FBStatisticUtil {
public:
    // "fb_mobile_level_achieved" with {"fb_level": level}.
    static void AchieveLevelEvent(const std::string& level);
    // "fb_mobile_spent_credits" summing totalValue (as a float) with {"fb_content_type": "Coin" or "Credit",
    // "fb_content_id": contentId}.
    static void SpendCreditsEvent(FBMoneyType contentType, const std::string& contentId, double totalValue);
    // "Coin" or "Credit".
    static std::string MoneyTypeName(FBMoneyType type);
};
