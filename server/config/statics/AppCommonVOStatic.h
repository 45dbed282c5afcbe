#pragma once
// The named constants of the table "AppCommon", filled when the table is parsed; the key class holds the row ids.
#include <cstdint>
#include <string>

class AppCommonVOStaticKey {
public:
    static constexpr int32_t InviteReward = 1;
    static constexpr int32_t PropConsumeCredit = 2;
    static constexpr int32_t GoldBlockPercent = 3;
    static constexpr int32_t GoldBlockLimit = 4;
    static constexpr int32_t GoldBlockReward = 5;
    static constexpr int32_t ShareContentWhiteList = 6;
    static constexpr int32_t ShareContentBlackList = 7;
    static constexpr int32_t ShareContentPayPalTrial = 8;
    static constexpr int32_t PrivacyPolicyLink = 9;
    static constexpr int32_t ShowBanner = 10;
    static constexpr int32_t CanShowInterstitial = 11;
};

class AppCommonVOStatic {
public:
    static inline int32_t InviteReward = 0;
    static inline int32_t PropConsumeCredit = 0;
    static inline float GoldBlockPercent = 0;
    static inline int32_t GoldBlockLimit = 0;
    static inline int32_t GoldBlockReward = 0;
    static inline std::string ShareContentWhiteList;
    static inline std::string ShareContentBlackList;
    static inline std::string ShareContentPayPalTrial;
    static inline std::string PrivacyPolicyLink;
    static inline int32_t ShowBanner = 0;
    static inline float CanShowInterstitial = 0;
};
