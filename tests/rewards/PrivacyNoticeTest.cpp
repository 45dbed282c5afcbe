// The privacy notice in the booted program: the first game start records that it was presented and shows nothing;
// the notice window, which nothing opens, records the agreement only through its agree button; the engine-UI
// dialog shows its translated texts without the banner, opens the policy on the device, closes, and agrees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel/ChannelMgr.h"
#include "framework/module/ModuleMgr.h"
#include "platform/native/JavaValue.h"
#include "platform/toolkit/GRoot.h"
#include "platform/toolkit/StageEngine.h"
#include "rewards/ctrl/RwUIToolCtrl.h"
#include "rewards/page/BasePage.h"
#include "rewards/page/RwPrefabPathConst.h"
#include "rewards/privacy/PrivacyNoticeUI.h"
#include "rewards/privacy/PrivacyNoticeUICtrl.h"
#include "server/config/statics/AppCommonVOStatic.h"
#include "server/preferences/PreferencesMgr.h"
#include "tests/support/DevServerProgram.h"

namespace {

class PrivacyNoticeTest : public support::DevServerProgramTest {
protected:
    // The preferences the server keeps for the program's player.
    Json ServerPreferences() {
        program->StepSeconds(6);
        const auto sent = server->Received("C2S_preferences");
        return sent.empty() ? Json() : sent.back()["data"];
    }
    size_t Batches() const { return server->Received("C2S_preferences").size(); }

    // Opens the dialog and lets its pop-in end. The stage's input goes off, as the title bar turns it off before
    // it opens a page.
    void OpenDialog() {
        toolkit::GRoot::inst()->stageObject()->GetComponent<toolkit::StageEngine>()->SetEnabled(false);
        ASSERT_NE(RwUIToolCtrl::Instance()->OpenPrefab(RwPrefabPathConst::RwPrefabOthersPrivacyNoticePrefab, nullptr),
                  nullptr);
        program->StepSeconds(0.5);
        ASSERT_EQ(program->OpenPages(), (std::vector<std::string>{"PrivacyNoticePrefab(Clone)"}));
    }
    engine::GameObject* Tap(const std::string& button) {
        return program->TapPage("PrivacyNoticePrefab(Clone)/Content/" + button);
    }
};

TEST_F(PrivacyNoticeTest, TheFirstGameStartRecordsThePresentationAndShowsNothing) {
    Boot();
    EXPECT_TRUE(PreferencesMgr::Instance().IsPopPrivacy());
    EXPECT_FALSE(PreferencesMgr::Instance().IsAgreePrivacy());
    for (const auto& [layer, names] : program->OpenWindows())
        EXPECT_EQ(std::count(names.begin(), names.end(), "PrivacyNoticeUI"), 0) << layer;
    const Json sent = ServerPreferences();
    ASSERT_TRUE(sent.is_object());
    EXPECT_NE(sent.dump().find("\"isPopPrivacy\":true"), std::string::npos) << sent.dump();

    // A later start finds it set and changes nothing.
    const size_t batches = server->Received("C2S_preferences").size();
    Send(CtrlMsg::Game_Start);
    program->StepSeconds(6);
    EXPECT_EQ(server->Received("C2S_preferences").size(), batches);
    EXPECT_TRUE(PreferencesMgr::Instance().IsPopPrivacy());
}

TEST_F(PrivacyNoticeTest, BoundNoticeWindowRecordsAgreementOnlyThroughItsAgreeButton) {
    Boot();
    auto& ctrl =
        *std::dynamic_pointer_cast<PrivacyNoticeUICtrl>(ModuleMgr::Instance().uiCtrlDict.at("PrivacyNoticeUICtrl"));
    auto ui = BaseUI::New<PrivacyNoticeUI>(&ctrl);
    ui->Open();
    program->StepSeconds(0.6);
    ASSERT_NE(ui->ui, nullptr);
    EXPECT_FALSE(PreferencesMgr::Instance().IsAgreePrivacy());
    EXPECT_FALSE(ui->ui->btn_agree->image->visible());
    EXPECT_FALSE(ui->ui->btn_notNow->image->visible());
    EXPECT_EQ(program->TapUI("Top.com_privacyNotice.btn_privay"), ui->ui->btn_privay);
    EXPECT_EQ(program->TapUI("Top.com_privacyNotice.btn_notNow"), ui->ui->btn_notNow);
    EXPECT_FALSE(PreferencesMgr::Instance().IsAgreePrivacy());
    EXPECT_EQ(program->TapUI("Top.com_privacyNotice.btn_agree"), ui->ui->btn_agree);
    EXPECT_TRUE(PreferencesMgr::Instance().IsAgreePrivacy());
    ui->Close();
    program->StepSeconds(0.6);
}

TEST_F(PrivacyNoticeTest, TheDialogOpensThePolicyClosesAndAgreesAndARepeatedAgreeSendsNoChange) {
    Boot();
    ServerPreferences();
    OpenDialog();
    // Its texts come from the translation data; it wants no banner.
    const std::string page = "PrivacyNoticePrefab(Clone)/Content/";
    EXPECT_EQ(program->PageText(page + "title"), "Privacy Notice");
    EXPECT_EQ(program->PageText(page + "subtitle"), "We respect your privacy.");
    EXPECT_EQ(program->PageText(page + "info"),
              "We collect device data to run the game, show ads and keep your rewards.");
    EXPECT_EQ(program->PageText(page + "privacyPolicyBtn"), "Read our Privacy Policy");
    EXPECT_EQ(program->PageText(page + "rightBtn/text"), "Accept");
    ASSERT_EQ(BasePage::bottomBannerAdShowStatuses().size(), 1u);
    EXPECT_FALSE(BasePage::bottomBannerAdShowStatuses().back().show);
    EXPECT_FALSE(ChannelMgr::isShowBanner);

    // The policy link reaches the device and leaves the dialog open.
    ASSERT_FALSE(AppCommonVOStatic::PrivacyPolicyLink.empty());
    program->Device().ClearCalls();
    EXPECT_NE(Tap("privacyPolicyBtn"), nullptr);
    EXPECT_EQ(program->Device().CallsTo("glimwick_openWebPage"),
              (std::vector<native::JavaArgs>{native::JavaArgs{AppCommonVOStatic::PrivacyPolicyLink}}));
    EXPECT_EQ(program->OpenPages().size(), 1u);

    // The close button closes without agreeing.
    const size_t before = Batches();
    EXPECT_EQ(Tap("leftBtn"), nullptr);
    EXPECT_TRUE(program->OpenPages().empty());
    EXPECT_FALSE(PreferencesMgr::Instance().IsAgreePrivacy());
    program->StepSeconds(6);
    EXPECT_EQ(Batches(), before);

    // The agree button records the agreement, which the next batch carries, and closes.
    OpenDialog();
    EXPECT_EQ(Tap("rightBtn"), nullptr);
    EXPECT_TRUE(program->OpenPages().empty());
    EXPECT_TRUE(PreferencesMgr::Instance().IsAgreePrivacy());
    const Json sent = ServerPreferences();
    EXPECT_NE(sent.dump().find("\"isAgreePrivacy\":true"), std::string::npos) << sent.dump();

    // Agreeing again closes and sends no change.
    const size_t agreed = Batches();
    OpenDialog();
    EXPECT_EQ(Tap("rightBtn"), nullptr);
    EXPECT_TRUE(program->OpenPages().empty());
    EXPECT_TRUE(PreferencesMgr::Instance().IsAgreePrivacy());
    program->StepSeconds(6);
    EXPECT_EQ(Batches(), agreed);
}

}  // namespace
