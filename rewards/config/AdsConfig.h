#pragma once
// The advert placement names; the configuration object's values are copied over them at launch.
#include <string>

class AdsConfig {
public:
    static inline std::string InterstitialAd_GameBack = "interstitial_game_back";
    static inline std::string VideoAd_IndexReward = "INDEX_REWARD";
};
