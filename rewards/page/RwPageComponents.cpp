/*
 * Tells the component registry how to fill the reward layer's components from templates. Register
 * gives each type a name and, where it has something to fill, a reader that copies plain values
 * from JSON fields and a binder that connects references to objects and sprites. Page types share
 * ReadBasePage, and dialogs share BindBaseDialog, so a field added to a base is read in one place.
 */
#include "rewards/page/RwPageComponents.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/log/LogUtil.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/runtime/Exceptions.h"
#include "rewards/page/BackToolbar.h"
#include "rewards/page/BaseDialog.h"
#include "rewards/page/BasePrefab.h"
#include "rewards/page/CoinSlotButton.h"
#include "rewards/page/GiftsSwitchComponent.h"
#include "rewards/page/HelpPrefab.h"
#include "rewards/page/InviteCodeWatermark.h"
#include "rewards/page/LoadingSce.h"
#include "rewards/page/RatingBar.h"
#include "rewards/page/RwCanvas.h"
#include "rewards/page/TranslateText.h"
#include "rewards/privacy/PrivacyNoticePrefab.h"
#include "server/translator/Translator.h"

using engine::ComponentRegistry;
using engine::TemplateBinding;
using nlohmann::json;

namespace {

// Reads one optional field. If it is missing, or fields is no object, out keeps its value, so a
// member's initializer serves as the default: a RatingBar without isCanClick stays clickable. kind
// is the type test a present value must pass; a JSON null fails it and throws like any other wrong
// type.
template <typename T>
void Get(const json& fields, const char* name, T& out, bool (json::*kind)() const noexcept, const char* expected) {
    if (!fields.is_object())
        return;
    const auto it = fields.find(name);
    if (it == fields.end())
        return;
    // Tested before get, because get converts between number types: a curRating of 3.7 would
    // quietly become 3.
    if (!((*it).*kind)())
        throw runtime::FormatException(std::string(name) + ": " + expected + " is expected");
    out = it->get<T>();
}

// Both paths are read and checked before anything is loaded, so a field of the wrong type throws
// while the translator is still unchanged. An absent or empty path skips its load.
void ReadTranslator(Translator& translator, const json& fields) {
    std::string langData, font;
    Get(fields, "LangData", langData, &json::is_string, "a resource path");
    Get(fields, "TranslateFont", font, &json::is_string, "a resource path");
    if (!langData.empty()) {
        translator.LangData = engine::Resources::LoadTextAsset(langData);
        // Missing language data is logged and not thrown, so the font below is still loaded.
        if (!translator.LangData)
            LogUtil::LogError("[Translator]No language data at " + langData);
    }
    // The static cast is not checked at run time; it relies on the Font kind requested in the same
    // call.
    if (!font.empty())
        translator.TranslateFont =
            std::static_pointer_cast<const engine::Font>(engine::Resources::Load(font, engine::AssetKind::Font));
}

}  // namespace

void RwPageComponents::ReadBasePage(BasePage& page, const json& fields) {
    Get(fields, "isShowBannerAd", page.isShowBannerAd, &json::is_boolean, "true or false");
}

// aniTransform is left out, because ShowBg looks it up among the page's children.
void RwPageComponents::BindBaseDialog(BaseDialog& dialog, const TemplateBinding& binding) {
    binding.Ref("closeBtn", dialog.closeBtn);
}

void RwPageComponents::Register() {
    ComponentRegistry::Register<BasePage>("BasePage", &ReadBasePage);
    ComponentRegistry::Register<BaseDialog>("BaseDialog", &ReadBasePage, &BindBaseDialog);
    // No binder is needed: backToolbar is filled when ShowToolbar creates the toolbar.
    ComponentRegistry::Register<BasePrefab>("BasePrefab", &ReadBasePage);
    // The empty braces stand for no reader, as the toolbar takes references only.
    ComponentRegistry::Register<BackToolbar>("BackToolbar", {}, [](BackToolbar& bar, const TemplateBinding& b) {
        b.Ref("backBtn", bar.backBtn);
        b.Ref("titleText", bar.titleText);
        b.Ref("coinSlotButton", bar.coinSlotButton);
    });
    ComponentRegistry::Register<CoinSlotButton>("CoinSlotButton", {},
                                                [](CoinSlotButton& slot, const TemplateBinding& b) {
                                                    b.Ref("coinsBtn", slot.coinsBtn);
                                                    b.Ref("coinsText", slot.coinsText);
                                                });
    ComponentRegistry::Register<RwCanvas>("RwCanvas");
    ComponentRegistry::Register<GiftsSwitchComponent>("GiftsSwitchComponent");
    ComponentRegistry::Register<InviteCodeWatermark>(
        "InviteCodeWatermark", {},
        [](InviteCodeWatermark& mark, const TemplateBinding& b) { b.Ref("inviteCodeText", mark.inviteCodeText); });
    ComponentRegistry::Register<HelpPrefab>("HelpPrefab", {}, [](HelpPrefab& help, const TemplateBinding& b) {
        b.Ref("helpImg", help.helpImg);
        b.Ref("okBtn", help.okBtn);
        // The order of this list is the order in which drags step through the pictures.
        b.Sprites("spritesList", help.spritesList);
    });
    ComponentRegistry::Register<LoadingSce>("LoadingSce", {}, [](LoadingSce& loader, const TemplateBinding& b) {
        b.Ref("slider", loader.slider);
        b.Ref("loadText", loader.loadText);
    });
    ComponentRegistry::Register<RatingBar>(
        "RatingBar",
        [](RatingBar& bar, const json& f) {
            Get(f, "isCanClick", bar.isCanClick, &json::is_boolean, "true or false");
            Get(f, "curRating", bar.curRating, &json::is_number_integer, "an integer");
        },
        [](RatingBar& bar, const TemplateBinding& b) { b.Ref("starObj", bar.starObj); });
    ComponentRegistry::Register<TranslateText>("TranslateText", [](TranslateText& text, const json& f) {
        Get(f, "key", text.key, &json::is_string, "a text");
    });
    ComponentRegistry::Register<PrivacyNoticePrefab>("PrivacyNoticePrefab", &ReadBasePage,
                                                     [](PrivacyNoticePrefab& notice, const TemplateBinding& b) {
                                                         // A binder is given for the exact type, so the base
                                                         // part has to be called here. Without it closeBtn
                                                         // would stay empty and BaseDialog::Awake would wire
                                                         // no close button.
                                                         BindBaseDialog(notice, b);
                                                         b.Ref("privacyPolicyBtn", notice.privacyPolicyBtn);
                                                         b.Ref("leftBtn", notice.leftBtn);
                                                         b.Ref("rightBtn", notice.rightBtn);
                                                     });
    ComponentRegistry::Register<Translator>("Translator", &ReadTranslator);
}
