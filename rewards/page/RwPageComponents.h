#pragma once
// The reward layer's page components as template types, with their fields (references as TemplateBinding.h
// says):
//   BasePage, BasePrefab   isShowBannerAd                 BaseDialog   closeBtn (reference)
//   BackToolbar            backBtn, titleText, coinSlotButton (references)
//   CoinSlotButton         coinsBtn, coinsText (references)
//   InviteCodeWatermark    inviteCodeText (reference)
//   HelpPrefab             helpImg, okBtn (references), spritesList (sprite paths)
//   LoadingSce             slider, loadText (references)
//   RatingBar              isCanClick, curRating, starObj (reference)
//   PrivacyNoticePrefab    as BaseDialog, and privacyPolicyBtn, leftBtn, rightBtn (references)
//   TranslateText          key (the translation key of the text on its object)
//   RwCanvas, GiftsSwitchComponent (none)
//   Translator             LangData (text resource path), TranslateFont (font resource path)
// The readers and binders of the bases serve the pages derived from them.
#include <nlohmann/json_fwd.hpp>

#include "platform/engine/TemplateBinding.h"

class BaseDialog;
class BasePage;

class RwPageComponents {
public:
    // Registers every type above; later calls do it again, harmlessly.
    static void Register();

    static void ReadBasePage(BasePage& page, const nlohmann::json& fields);
    static void BindBaseDialog(BaseDialog& dialog, const engine::TemplateBinding& binding);
};
