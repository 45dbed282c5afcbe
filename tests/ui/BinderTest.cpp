/*
 * Checks the generated UI classes against the packages they bind to: page constants, nested
 * binding, item kinds, URL lookup, button pages and transition labels. Apart from the constants
 * test, each one loads its package before creating or looking up anything, either through Add or
 * from edited JSON. Objects then come from a class's own CreateInstance or from
 * UIPackage::CreateObject by package and item name. Child indices, page numbers and label names
 * are written out here, so a package edited without its class shows up as a failure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <typeinfo>

#include "UI/A001_commonRW.h"
#include "UI/C505_tips.h"
#include "UI/G001_topBar.h"
#include "UI/G006_gameSetting.h"
#include "UI/RW101_basicInfo.h"
#include "UI/RW202_rewardAni.h"
#include "UI/RW304_commonWindow.h"
#include "UI/RW306_dailyTask.h"
#include "UI/RW502_redeem.h"
#include "platform/engine/Resources.h"
#include "platform/runtime/Exceptions.h"
#include "tests/ui/UIPackageFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ui_test::UIPackageTest;

TEST(UIBinderPagesTest, PageConstantsNameTheControllerAndThePage) {
    EXPECT_EQ(UI::G006_gameSetting::btn_sound::Switch_on, 0);
    EXPECT_EQ(UI::G006_gameSetting::btn_sound::Switch_off, 1);
    EXPECT_EQ(UI::RW101_basicInfo::com_propertyInfo::Uistatus_noBtn, 0);
    EXPECT_EQ(UI::RW502_redeem::com_cardImg::Showstatus_Google_play, 1);
    EXPECT_EQ(UI::RW306_dailyTask::com_taskItem::Tasktype_Achievement, 1);
    EXPECT_EQ(UI::A001_commonRW::btn_mid2::Style_Negative, 1);
    EXPECT_EQ(UI::A001_commonRW::btn_large::Icon_Hide, 1);
}

// The parent's hook, run before its own binding, sees the nested component already bound.
class ProbedTips : public UI::C505_tips::com_tips {
public:
    bool childBoundFirst = false;
    void OnConstruct() override {
        // The child is read by index because the com_tipContent member is only filled by the base
        // OnConstruct. The cast gives null when the child is a plain component, and the flag then
        // stays false.
        const auto* content = dynamic_cast<UI::C505_tips::com_tipContent*>(GetChildAt(0));
        childBoundFirst = content && content->text_content && content->tra_rise;
        // This call has to follow the probe. Run first, it would bind the parent and the flag
        // would say nothing about order; left out, the com_tipContent member compared in the test
        // would not be bound.
        com_tips::OnConstruct();
    }
};

TEST_F(UIPackageTest, ANestedComponentIsItsGeneratedClassBoundBeforeItsParent) {
    // Registering the probe under the component's own URL makes CreateInstance build a ProbedTips,
    // which the cast below depends on.
    toolkit::UIObjectFactory::SetPackageItemExtension(UI::C505_tips::com_tips::URL,
                                                      [] { return std::make_shared<ProbedTips>(); });
    ASSERT_NE(Add("C505_tips"), nullptr);
    const auto tips = std::dynamic_pointer_cast<ProbedTips>(UI::C505_tips::com_tips::CreateInstance());
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->childBoundFirst);
    EXPECT_EQ(tips->com_tipContent, tips->GetChildAt(0));
}

TEST_F(UIPackageTest, ItemsWithoutAGeneratedClassKeepTheirAuthoredKind) {
    ASSERT_NE(Add("G000_SuperElimination"), nullptr);
    ASSERT_NE(Add("A001_commonRW"), nullptr);
    const auto super = toolkit::UIPackage::CreateObject("G000_SuperElimination", "UI_SuperElimination");
    ASSERT_NE(super, nullptr);
    // typeid of the dereferenced pointer gives the exact dynamic type, so a class derived from
    // GComponent fails here where a dynamic_cast would let it through.
    EXPECT_EQ(typeid(*super), typeid(toolkit::GComponent));
    const auto large = toolkit::UIPackage::CreateObject("A001_commonRW", "btn_large");
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(typeid(*large), typeid(IconStyleButton));
    const auto picture = toolkit::UIPackage::CreateObject("A001_commonRW", "icon_video");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(typeid(*picture), typeid(toolkit::GImage));
}

TEST_F(UIPackageTest, AChildOfAnotherKindAtABoundIndexIsACastError) {
    auto doc = nlohmann::json::parse(*engine::Resources::LoadText("UI/C505_tips"));
    for (auto& item : doc["items"]) {
        // Only child 1 of com_tipContent is changed, in a parsed copy of the package text, so the
        // parent binds as usual and the error arises in the nested component.
        if (item["name"] == "com_tipContent")
            item["children"][1]["kind"] = "image";
    }
    ASSERT_NE(toolkit::UIPackage::AddPackageFromJson(doc.dump(), "fixture"), nullptr);
    try {
        UI::C505_tips::com_tips::CreateInstance();
        // Reached only if creation returns normally. The message must then name both the full path
        // of the bound field and the kind really found.
        FAIL() << "no cast error";
    } catch (const runtime::InvalidCastException& e) {
        EXPECT_THAT(e.what(), HasSubstr("UI.C505_tips.com_tipContent.text_content"));
        EXPECT_THAT(e.what(), HasSubstr("image"));
    }
}

TEST_F(UIPackageTest, CommonPicturesResolveInBothURLForms) {
    ASSERT_NE(Add("A000_common"), nullptr);
    // The first four URLs use compact ids and the last three spell out package and item names;
    // both must lead to a picture. The URL is streamed into each check so a failure names its
    // entry.
    for (const char* url :
         {"ui://9gpz896kvhkr4", "ui://9gpz896kvhkr5", "ui://9gpz896kvhkr6", "ui://9gpz896kvhkr7",
          "ui://A000_common/icon_box_c", "ui://A000_common/icon_box_o", "ui://A000_common/icon_defaultHead"}) {
        const auto item = toolkit::UIPackage::GetItemByURL(url);
        ASSERT_NE(item, nullptr) << url;
        EXPECT_EQ(item->type, toolkit::PackageItemType::Picture) << url;
    }
    // An id does not show which item it means, so two of them are pinned to their item names.
    EXPECT_EQ(toolkit::UIPackage::GetItemByURL("ui://9gpz896kvhkr4")->name, "icon_hammer");
    EXPECT_EQ(toolkit::UIPackage::GetItemByURL("ui://9gpz896kvhkr7")->name, "icon_brush");
}

TEST_F(UIPackageTest, TheCommonWindowLayoutShowsOneLargeOrTwoSmallButtons) {
    ASSERT_NE(Add("RW304_commonWindow"), nullptr);
    const auto window = UI::RW304_commonWindow::com_commonWindow::CreateInstance();
    ASSERT_NE(window, nullptr);
    // The lambda reads the buttons anew on each call, so it serves both before and after the page
    // change. The order is large, small positive, negative: page 0 gives true, false, false and
    // page 1 gives false, true, true.
    auto shown = [&] {
        return std::vector<bool>{window->btn_positiveLarge->internalVisible(),
                                 window->btn_positiveSmall->internalVisible(), window->btn_negative->internalVisible()};
    };
    EXPECT_THAT(shown(), ElementsAre(true, false, false));
    window->cont_layout->SetSelectedIndex(1);
    EXPECT_THAT(shown(), ElementsAre(false, true, true));
    for (toolkit::GButton* button : {window->btn_positiveLarge, window->btn_positiveSmall, window->btn_negative}) {
        // The window's members are plain GButton pointers, so the cast is what proves that each is
        // an IconStyleButton with both of its controllers found.
        auto* styled = dynamic_cast<IconStyleButton*>(button);
        ASSERT_NE(styled, nullptr);
        EXPECT_NE(styled->iconController(), nullptr);
        EXPECT_NE(styled->styleController(), nullptr);
    }
}

TEST_F(UIPackageTest, TransitionsCarryTheLabelsTheirWindowsHook) {
    ASSERT_NE(Add("G001_topBar"), nullptr);
    ASSERT_NE(Add("RW202_rewardAni"), nullptr);
    // Names are collected in the transition's own order, and ElementsAre compares order and count
    // too, so an added, lost or moved label fails as well as a renamed one.
    auto labels = [](const toolkit::Transition* t) {
        std::vector<std::string> names;
        for (const auto& l : t->labels())
            names.push_back(l.name);
        return names;
    };
    const auto topBar = UI::G001_topBar::com_topBar::CreateInstance();
    ASSERT_NE(topBar, nullptr);
    EXPECT_THAT(labels(topBar->tar_hintTarget), ElementsAre("readyGo"));
    const auto reward = UI::RW202_rewardAni::com_rewardAni::CreateInstance();
    ASSERT_NE(reward, nullptr);
    EXPECT_THAT(labels(reward->tra_rewardAni), ElementsAre("startMove", "endMove1", "endMove2", "endMove3", "endMove4",
                                                           "endMove5", "endMove6", "endMove7", "EndAni"));
}

}  // namespace
