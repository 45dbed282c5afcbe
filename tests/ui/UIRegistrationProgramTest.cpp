// The UI registration steps of a booted program: every generated class bound, both common packages listed with
// the window manager and added by it, in order, after the module registration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/GeneratedUI.h"
#include "framework/app/AppBaseRegister.h"
#include "platform/toolkit/UIPackage.h"
#include "tests/support/ProgramHarness.h"
#include "ui/binder/UIBindUtil.h"
#include "ui/binder/UIMgrRegister.h"
#include "ui/mgr/UIMgr.h"

namespace {

using ::testing::ElementsAre;

TEST(UIRegistrationProgramTest, TheUIStepsFollowTheModulesInTheAutomaticRegistration) {
    const auto& steps = AppBaseRegister::AutoRegisterSteps();
    ASSERT_GE(steps.size(), 3u);
    const size_t n = steps.size();
    EXPECT_STREQ(steps[n - 3].name, "ModuleMgrRegister.AutoRegisterUICtrl");
    EXPECT_STREQ(steps[n - 2].name, "UIMgrRegister.AutoRegisterBinder");
    EXPECT_EQ(steps[n - 2].run, &UIMgrRegister::AutoRegisterBinder);
    EXPECT_STREQ(steps[n - 1].name, "UIMgrRegister.AutoRegisterCommonPackage");
    EXPECT_EQ(steps[n - 1].run, &UIMgrRegister::AutoRegisterCommonPackage);
}

TEST(UIRegistrationProgramTest, ABootedProgramHasEveryClassBoundAndBothCommonPackagesAdded) {
    support::ProgramHarness program;
    program.Boot();
    program.StepFrames(2);
    for (const UI::GeneratedClass& c : UI::GeneratedClasses())
        EXPECT_EQ(UIBindUtil::BoundClass(c.url), c.fullName) << c.url;
    ASSERT_NE(UIMgr::Instance(), nullptr);
    EXPECT_THAT(UIMgr::Instance()->commonPackagePaths, ElementsAre("UI/A000_common", "UI/A001_commonRW"));
    std::vector<std::string> added;
    for (const auto& package : toolkit::UIPackage::GetPackages())
        added.push_back(package->name());
    // The loading bar's package joins when the main scene opens the bar.
    EXPECT_THAT(added, ElementsAre("A000_common", "A001_commonRW", "CS608_loading"));
    EXPECT_FALSE(program.Logged("[UIPackage]"));
}

}  // namespace
