/*
 * Gives the reward layer's templates compile-time path strings, so callers name a constant instead
 * of repeating a literal. The values are plain resource paths starting at "Prefab/", with forward
 * slashes and no file extension. As static constexpr members they are implicitly inline, so the
 * header can be included in many sources without a separate definition.
 */
#pragma once
// The resource paths of the reward layer's page templates.
class RwPrefabPathConst {
public:
    // The string alone locates the template, and the compiler cannot check it. When a template is
    // moved or renamed, its string has to change with it, while the constant's name may stay.
    static constexpr const char* RwPrefabTestTestGMToolPrefab = "Prefab/Test/TestGMToolPrefab";
    static constexpr const char* RwPrefabCommonRwRootUI = "Prefab/Common/RwRootUI";
    static constexpr const char* RwPrefabCommonBasePrefab = "Prefab/Common/BasePrefab";
    static constexpr const char* RwPrefabCommonBaseDialog = "Prefab/Common/BaseDialog";
    static constexpr const char* RwPrefabInviteInvitePrefab = "Prefab/Invite/InvitePrefab";
    static constexpr const char* RwPrefabRedeemRedeemPrefab = "Prefab/Redeem/RedeemPrefab";
    static constexpr const char* RwPrefabRedeemGiftItemPrefab = "Prefab/Redeem/GiftItemPrefab";
    static constexpr const char* RwPrefabRedeemNationListItemPrefab = "Prefab/Redeem/NationListItemPrefab";
    static constexpr const char* RwPrefabRedeemRedeemInputEmailPrefab = "Prefab/Redeem/RedeemInputEmailPrefab";
    static constexpr const char* RwPrefabRedeemRedeemSuccessPrefab = "Prefab/Redeem/RedeemSuccessPrefab";
    // The name has "Prefab" twice, but the path has a single "Prefab" folder, so a path cannot be
    // derived mechanically from a name.
    static constexpr const char* RwPrefabPrefabSettingsSettingsPrefab = "Prefab/Settings/SettingsPrefab";
    // This path lies one folder deeper than the others, in "Balance" under "Settings".
    static constexpr const char* RwPrefabSettingsBalanceGiftBalancePrefab = "Prefab/Settings/Balance/GiftBalancePrefab";
    static constexpr const char* RwPrefabSettingsHelpPrefab = "Prefab/Settings/HelpPrefab";
    static constexpr const char* RwPrefabGamePlayNetworkTipsPrefab = "Prefab/GamePlay/NetworkTipsPrefab";
    static constexpr const char* RwPrefabUpdateUpdatePrefab = "Prefab/Update/UpdatePrefab";
    static constexpr const char* RwPrefabRateUsRateUsPrefab = "Prefab/RateUs/RateUsPrefab";
    static constexpr const char* RwPrefabRateUsRateUsFeedbackPrefab = "Prefab/RateUs/RateUsFeedbackPrefab";
    static constexpr const char* RwPrefabRateUsRateUsRateNowPrefab = "Prefab/RateUs/RateUsRateNowPrefab";
    static constexpr const char* RwPrefabOthersPrivacyNoticePrefab = "Prefab/Others/PrivacyNoticePrefab";
    static constexpr const char* RwPrefabGpCardGiftCardRedeemPrefab = "Prefab/GpCard/GiftCardRedeemPrefab";
    static constexpr const char* RwPrefabGpCardGiftCardRewardPrefab = "Prefab/GpCard/GiftCardRewardPrefab";
    static constexpr const char* RwPrefabPpCardPpCardRedeemPrefab = "Prefab/PpCard/PpCardRedeemPrefab";
    // From here on the names repeat "PpCard" before the template's own name, while the paths have
    // that folder once.
    static constexpr const char* RwPrefabPpCardPpCardPpCardTaskPrefab = "Prefab/PpCard/PpCardTaskPrefab";
    static constexpr const char* RwPrefabPpCardPpCardPpCardConfirmInfoPrefab = "Prefab/PpCard/PpCardConfirmInfoPrefab";
    static constexpr const char* RwPrefabPpCardPpCardPpCardBalancePrefab = "Prefab/PpCard/PpCardBalancePrefab";
    static constexpr const char* RwPrefabPpCardPpCardPpCardRedeemSuccessPrefab =
        "Prefab/PpCard/PpCardRedeemSuccessPrefab";
    static constexpr const char* RwPrefabPpCardPpCardPpCardRedeemWaitPrefab = "Prefab/PpCard/PpCardRedeemWaitPrefab";
    static constexpr const char* RwPrefabPpCardPpCardPpCardTipsPrefab = "Prefab/PpCard/PpCardTipsPrefab";
};
