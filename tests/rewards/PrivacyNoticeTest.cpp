// The privacy notice in the booted program: the first game start records that it was presented and shows nothing;
// the notice window, which nothing opens, records the agreement only through its agree button.
#include <gtest/gtest.h>

#include "framework/module/ModuleMgr.h"
#include "rewards/privacy/PrivacyNoticeUI.h"
#include "rewards/privacy/PrivacyNoticeUICtrl.h"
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

}  // namespace
