#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/AppConst.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/mgr/GlobalMgr.h"
#include "server/WSNetMgr.h"
#include "server/preferences/PreferencesMgr.h"
#include "tests/server/PreferencesTestSupport.h"
#include "tests/support/ProgramHarness.h"

namespace preferences_test {
namespace {

class PreferencesProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<support::ProgramHarness>();
        program->Boot();
        WSNetMgr::Instance().sendRecorder = [this](const Tavorin::BaseC2SJsonProto& msg) {
            // The game start also uploads the push token; only the preference batches count here.
            if (msg.type == "C2S_set_personal")
                return true;
            sent.push_back(MessageDocument(msg)["data"]);
            return linkUp;
        };
    }
    void TearDown() override {
        program.reset();
        WSNetMgr::Instance().Dispose();
        ClearPreferenceDispatchers();
    }

    std::unique_ptr<support::ProgramHarness> program;
    std::vector<Json> sent;
    bool linkUp = true;
};

TEST_F(PreferencesProgramTest, TheBootedProgramRunsTheManagerLastWithItsTwoSaveLoops) {
    const std::vector<IMgr*> managers = GlobalMgr::Instance().AllMgr();
    ASSERT_FALSE(managers.empty());
    EXPECT_EQ(managers.back(), &PreferencesMgr::Instance());
    PreferencesMgr& mgr = PreferencesMgr::Instance();
    ASSERT_NE(mgr.saveTimer, nullptr);
    EXPECT_FLOAT_EQ(mgr.saveTimer->interval, 1.0f / 60);
    EXPECT_FLOAT_EQ(mgr.saveTimer->interval, AppConst::FrameRateTimestep);
    EXPECT_FLOAT_EQ(mgr.autoDelaySaveTimer->interval, 5);

    // No login reply yet: nothing is filled and nothing announced.
    int inited = 0;
    CtrlDispatcher::Instance().AddListener(CtrlMsg::Preferences_Inited,
                                           CtrlDispatcher::OnEvent::Lambda(this, [&](const std::any&) { ++inited; }));
    mgr.InitPreferences();
    EXPECT_EQ(inited, 0);
    EXPECT_TRUE(program->Logged("[PreferencesMgr]InitPreferences: no login reply"));

    mgr.InitPreferences(0, 0, std::make_shared<Preferences>());
    EXPECT_EQ(inited, 1);
    program->StepSeconds(1);
    mgr.SetCurLevel(3);
    mgr.SetCurLevel(4);
    program->StepSeconds(3.5);
    EXPECT_TRUE(sent.empty());
    program->StepSeconds(1);
    ASSERT_EQ(sent.size(), 1u);
    // The first game start's record that the privacy notice was presented rides in the same batch.
    EXPECT_EQ(sent[0].dump(), R"({"isPopPrivacy":true,"curLevel":4,"data_ver":1})");

    // Pausing sends at once; so does the end of the application.
    mgr.SetExp(9);
    program->Engine().SendApplicationPause(true);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].dump(), R"({"exp":9,"data_ver":2})");
    program->Engine().SendApplicationPause(false);
    mgr.SetLevel(2);
    program->Quit();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].dump(), R"({"level":2,"data_ver":3})");
}

TEST_F(PreferencesProgramTest, AnHourWithTheLinkDownAndNothingChangedSendsNothingAndKeepsTheVersion) {
    PreferencesMgr& mgr = PreferencesMgr::Instance();
    mgr.InitPreferences(0, 0, std::make_shared<Preferences>());
    linkUp = false;
    mgr.SetCurLevel(3);
    program->StepSeconds(5.1);
    ASSERT_EQ(sent.size(), 1u);
    const int64_t version = mgr.Data_ver();
    program->StepSeconds(3600, 1.0f);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(mgr.Data_ver(), version);
    // The next change takes the unsent keys with it (the game start's privacy record among them), one version up.
    linkUp = true;
    mgr.SetExp(4);
    program->StepSeconds(5, 1.0f);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].dump(), R"({"curLevel":3,"isPopPrivacy":true,"data_ver":2,"exp":4})");
}

}  // namespace
}  // namespace preferences_test
