#pragma once
// The reward layer's configuration object: its build-time switches and advert placement names.
#include "platform/engine/Vector.h"

#include <string>

class CustomConfig {
public:
    virtual ~CustomConfig() = default;

    // Closing the PayPal-card redeem page shows the game-back interstitial.
    bool IsShowInterstitialAdInRedeemBack = true;
    std::string InterstitialAd_GameBack = "interstitial_game_back";
    std::string VideoAd_IndexReward = "INDEX_REWARD";
    // The end point of the cash-card icon's flight.
    engine::Vector3 FlyGiftCardEndPos;
};
