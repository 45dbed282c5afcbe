#pragma once
// The ad placement names. Video_AdId is the rewarded-video placement; ShowRWVideoAd sets it to "INDEX_REWARD"
// before every show, so it reads "RewardVideo_fs_mediation" only until the first reward video.
#include <string>

class AdsConst {
public:
    static inline std::string GameOver_InterstitialAdId = "gameover_fs_close";
    static inline std::string GetReward_InterstitialAdId = "Interstitial_fs_task";
    // Also the placement whose readiness every interstitial asks for.
    static inline std::string ClosePanel_InterstitialAdId = "Interstitial_fs_close";
    static inline std::string Video_AdId = "RewardVideo_fs_mediation";
};
