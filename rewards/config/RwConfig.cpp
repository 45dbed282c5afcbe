/*
 * Creates the configuration object, then copies its placement names, so later edits to it don't
 * reach AdsConfig.
 */
#include "rewards/config/RwConfig.h"

#include "rewards/config/AdsConfig.h"

void RwConfig::InitConfig() {
    customConfig = std::make_shared<RwFacade>();
    AdsConfig::InterstitialAd_GameBack = customConfig->InterstitialAd_GameBack;
    AdsConfig::VideoAd_IndexReward = customConfig->VideoAd_IndexReward;
}
