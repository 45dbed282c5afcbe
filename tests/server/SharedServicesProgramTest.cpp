// The translator and the shared player view as the booted program sets them up and uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/module/ModuleMgr.h"
#include "framework/msg/CtrlMsg.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/toolkit/GRoot.h"
#include "server/common/CommonGlobal.h"
#include "server/common/PlayerRecordSource.h"
#include "server/login/LoginModel.h"
#include "server/translator/Translator.h"
#include "server/translator/TranslatorTools.h"
#include "services/audio/AudioMgr.h"
#include "tests/support/ProgramHarness.h"

namespace {

// The device language is a setting of the simulated device and must be in place before Boot. The
// caller has to keep the returned harness for as long as it uses the program's singletons.
std::unique_ptr<support::ProgramHarness> Booted(const std::string& language) {
    support::ProgramOptions options;
    options.settings["DeviceLanguage"] = language;
    auto program = std::make_unique<support::ProgramHarness>(std::move(options));
    program->Boot();
    program->StepSeconds(0.2);
    return program;
}

TEST(SharedServicesProgram, TheTranslatorStartsWithThePackagedLanguageData) {
    struct Case {
        std::string language;
        std::string common3;
        std::string common2;
    };
    // German has no data of its own here and gets the English texts. Portuguese is found but lacks
    // some keys, and those come back as the key itself, not in English: the fallback works for a
    // whole language, not for single keys.
    for (const Case& c :
         {Case{"en", "Cash out", "Complete the tasks below to cash out."}, Case{"pt_BR", "Sacar", "Common_2"},
          Case{"de_DE", "Cash out", "Complete the tasks below to cash out."}}) {
        SCOPED_TRACE(c.language);
        // Each case boots its own program, which is destroyed at the end of the round, so no
        // language carries over to the next.
        auto program = Booted(c.language);
        ASSERT_TRUE(Translator::Instance);
        // The reward canvas carries it.
        EXPECT_EQ(Translator::Instance->gameObject()->name(), "RwCanvas(Clone)");
        EXPECT_EQ(Translator::Instance->TranslateFont, nullptr);
        EXPECT_EQ(TranslatorTools::GetTranslate("Common_3"), c.common3);
        EXPECT_EQ(TranslatorTools::GetTranslate("Common_2"), c.common2);
        EXPECT_EQ(TranslatorTools::GetTranslate("DOUBLE COLLECT"), "DOUBLE COLLECT");
        // GetTranslate leaves the placeholder {0} in the text; filling it is up to the caller.
        EXPECT_EQ(TranslatorTools::GetTranslate("PpCardTaskItemPrefab_1"),
                  c.language == "pt_BR" ? "PpCardTaskItemPrefab_1" : "Be active for {0} days");
    }
}

TEST(SharedServicesProgram, TranslateSetsTheTextAndTheTextMeshAlsoTheFont) {
    auto program = Booted("en");
    ASSERT_TRUE(Translator::Instance);
    engine::GameObject* page = engine::GameObject::Create("Page");
    auto* mesh = page->AddComponent<canvas::TextMesh>();
    auto* plain = page->AddComponent<canvas::Text>();
    EXPECT_EQ(TranslatorTools::Translate(mesh, "Common_1"), mesh);
    EXPECT_EQ(mesh->text(), "OK");
    // No translation font is set yet, so only the text changes and the mesh keeps its missing
    // font.
    EXPECT_EQ(mesh->font(), nullptr);
    const auto font = std::make_shared<engine::Font>("Reward", "Reward Sans");
    // The font is read at the time of each Translate call, so it reaches the mesh only with the
    // next one.
    Translator::Instance->TranslateFont = font;
    TranslatorTools::Translate(mesh, "Common_4");
    EXPECT_EQ(mesh->text(), "Redeem");
    EXPECT_EQ(mesh->font(), font);
    // A key without a translation is shown as it is, so the component is not left empty or with
    // its old text.
    EXPECT_EQ(TranslatorTools::Translate(plain, "Missing key"), plain);
    EXPECT_EQ(plain->text(), "Missing key");
    // The cast picks the overload, as a bare nullptr would not tell which text type is meant. A
    // null component is accepted and comes back as null.
    EXPECT_EQ(TranslatorTools::Translate(static_cast<canvas::Text*>(nullptr), "Common_1"), nullptr);
}

TEST(SharedServicesProgram, TheViewIsReadyWhenThePreferencesArrive) {
    auto program = Booted("en");
    EXPECT_FALSE(CommonGlobal::Instance().isInit);
    bool readyForTheScene = false;
    // The probe reads the flag while the message is still being delivered. A check after Dispatch
    // alone would also pass if the view became ready only after this listener had run.
    const auto probe = CtrlDispatcher::OnEvent::Lambda(
        &readyForTheScene, [&](const std::any&) { readyForTheScene = CommonGlobal::Instance().isInit; });
    CtrlDispatcher::Instance().AddListener(CtrlMsg::Preferences_Inited, probe);
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Preferences_Inited);
    // The probe refers to a local of this test, so it is removed before that local goes away.
    CtrlDispatcher::Instance().RemoveListener(CtrlMsg::Preferences_Inited, probe);
    EXPECT_TRUE(readyForTheScene);
}

TEST(SharedServicesProgram, TheViewsActionsReachTheDevice) {
    auto program = Booted("en");
    auto login = std::make_shared<S2C_reg_login_data>();
    login->personal = std::make_shared<Personal>();
    // The source hands out the same shared record each time, so changes made to `login` further
    // down are seen by the view without setting the source again.
    PlayerRecordSource::login = [login] { return login; };
    CommonGlobal& global = CommonGlobal::Instance();
    global.Init();
    native::SimulatedDevice& device = program->Device();
    // Drops what the device recorded during the boot, so the counts below start at zero.
    device.ClearReactions();

    CommonGlobal::ShowTips("Saved");
    ASSERT_EQ(device.CallCount("glimwick_toast"), 1u);

    // Without a phone number on the account the call starts the device's token check. Once the
    // number is set, the same call does nothing more and the count stays at 1.
    global.BindingPone();
    EXPECT_EQ(device.CallCount("glimwick_accountKitTokenCheck"), 1u);
    login->personal->mobile = "5511999990000";
    global.BindingPone();
    EXPECT_EQ(device.CallCount("glimwick_accountKitTokenCheck"), 1u);

    // The close-panel interstitial, under a login reply that always allows one.
    login->basic = std::make_shared<Basic>();
    login->basic->IDP = 100;
    // The ad decision reads the reply from the login model, not only from the source set above, so
    // the model gets the same object.
    ModuleMgr::Instance().GetModel<LoginModel>("LoginModel")->loginData = login;
    // A fixed random state makes the run repeatable, as showing the ad depends on chance.
    engine::Random::InitState(1);
    global.ShowInterstitialAd(3);
    // Comparing the whole list checks both the placement name and that the ad was requested
    // exactly once.
    EXPECT_EQ(device.CallsTo("glimwick_showInterstitialAd"),
              (std::vector<native::JavaArgs>{{std::string("Interstitial_fs_close")}}));

    // The status has to reach two places, the audio manager's effects and the volume of the
    // toolkit's root, so both are checked for off and on.
    global.SetSoundStatus(0);
    EXPECT_FALSE(AudioMgr::Instance()->IsOpenEffect());
    EXPECT_EQ(toolkit::GRoot::inst()->soundVolume, 0);
    global.SetSoundStatus(1);
    EXPECT_TRUE(AudioMgr::Instance()->IsOpenEffect());
    EXPECT_EQ(toolkit::GRoot::inst()->soundVolume, 1);
    global.SetMusicStatus(0);
    EXPECT_FALSE(AudioMgr::Instance()->IsOpenBGM());
    global.SetMusicStatus(1);
    EXPECT_TRUE(AudioMgr::Instance()->IsOpenBGM());
}

TEST(SharedServicesProgram, TheConnectionWindowsControllersRegisterInTableOrder) {
    auto program = Booted("en");
    std::vector<std::string> names;
    // The names are taken in the order in which the dictionary is walked. The expected order is
    // not alphabetical, so the dictionary must keep the order of registration.
    for (const auto& [name, ctrl] : ModuleMgr::Instance().uiCtrlDict)
        names.push_back(name);
    const auto at = [&](const std::string& name) {
        // A name that is not found gives names.size(), which the assert below uses to stop with a
        // clear failure before positions are compared.
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    ASSERT_LT(at("ReconnectUICtrl"), static_cast<std::ptrdiff_t>(names.size()));
    EXPECT_EQ(at("LoginUICtrl"), at("GameLoadingUICtrl") + 1);
    EXPECT_EQ(at("ReconnectUICtrl"), at("LoginUICtrl") + 1);
    EXPECT_EQ(at("UpdataUICtrl"), at("ReconnectUICtrl") + 1);
    EXPECT_EQ(at("WaterMaskUICtrl"), at("UpdataUICtrl") + 1);
    EXPECT_EQ(at("LoadingUICtrl"), at("WaterMaskUICtrl") + 1);
}

}  // namespace
