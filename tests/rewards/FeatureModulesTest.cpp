// The booted program registers the debug and retention features' modules in their tables' places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/WaterMaskUICtrl.h"
#include "framework/module/ModuleMgr.h"
#include "framework/module/ModuleMgrRegister.h"
#include "rewards/contact/ContactUsUICtrl.h"
#include "rewards/exit/ExitToRetainUICtrl.h"
#include "rewards/privacy/PrivacyNoticeUICtrl.h"
#include "tests/support/ProgramHarness.h"

namespace {

// Boots the program and compares what the module manager holds with the register's own tables, so
// the expected names are not listed here a second time. Keys reads the names from a dictionary in
// its iteration order, and WithFactories reads those a table can build, in row order. Typed
// lookups then confirm that the feature modules are of the right classes.
template <typename Map>
std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

// Rows without a factory are left out: they create no module, so no dictionary key can match them.
template <typename Table>
std::vector<std::string> WithFactories(const Table& table) {
    std::vector<std::string> names;
    for (const auto& row : table.Rows()) {
        if (row.factory)
            names.push_back(row.name);
    }
    return names;
}

TEST(FeatureModulesTest, StartUpRegistersTheFeatureModulesInTableOrder) {
    support::ProgramHarness program;
    program.Boot();
    ModuleMgr& modules = ModuleMgr::Instance();
    // Vector equality covers order as well as content, so a missing, extra or misplaced module
    // fails.
    EXPECT_EQ(Keys(modules.modelDict), WithFactories(ModuleMgrRegister::ModelTable()));
    EXPECT_EQ(Keys(modules.uiCtrlDict), WithFactories(ModuleMgrRegister::UICtrlTable()));
    EXPECT_NE(modules.GetModel<ExitToRetainModel>("ExitToRetainModel"), nullptr);
    EXPECT_NE(modules.GetModel<PrivacyNoticeModel>("PrivacyNoticeModel"), nullptr);
    // The cast gives null when another class sits under the name, which a key comparison cannot
    // reveal.
    EXPECT_NE(std::dynamic_pointer_cast<WaterMaskUICtrl>(modules.uiCtrlDict.at("WaterMaskUICtrl")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ContactUsUICtrl>(modules.uiCtrlDict.at("ContactUsUICtrl")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PrivacyNoticeUICtrl>(modules.uiCtrlDict.at("PrivacyNoticeUICtrl")), nullptr);
    const auto exit = std::dynamic_pointer_cast<ExitToRetainUICtrl>(modules.uiCtrlDict.at("ExitToRetainUICtrl"));
    ASSERT_NE(exit, nullptr);
    // The controller must share the registered model; a second instance of its own would fail
    // here.
    EXPECT_EQ(exit->model, modules.GetModel<ExitToRetainModel>("ExitToRetainModel"));
}

}  // namespace
