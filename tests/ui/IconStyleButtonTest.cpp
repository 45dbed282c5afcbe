#include <gtest/gtest.h>

#include "UI/A000_common.h"
#include "platform/toolkit/Controller.h"
#include "tests/ui/UIPackageFixture.h"
#include "ui/control/IconStyleButton.h"

namespace {

class IconStyleButtonTest : public ui_test::UIPackageTest {
protected:
    IconStyleButtonTest() {
        Add("A000_common");
        Add("A001_commonRW");
    }
    static std::shared_ptr<IconStyleButton> Make(const char* package, const char* item) {
        return std::dynamic_pointer_cast<IconStyleButton>(toolkit::UIPackage::CreateObject(package, item));
    }
};

TEST_F(IconStyleButtonTest, TheIconPageFollowsTheIconAndPlacesTheTitle) {
    const auto button = Make("A001_commonRW", "btn_large");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->iconController(), nullptr);
    toolkit::GObject* title = button->GetTextField();
    toolkit::GObject* icon = button->GetChild("icon");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(icon, nullptr);

    // Set through the toolkit's button, as dialog code does.
    toolkit::GButton& plain = *button;
    plain.SetIcon("");
    EXPECT_FALSE(button->isShowIcon());
    EXPECT_EQ(button->iconController()->selectedIndex(), IconStyleButton::IconHideStatus);
    EXPECT_FLOAT_EQ(title->x(), button->width() / 2);

    plain.SetIcon("ui://A001_commonRW/icon_video");
    EXPECT_TRUE(button->isShowIcon());
    EXPECT_EQ(button->iconController()->selectedIndex(), IconStyleButton::IconShowStatus);
    EXPECT_FLOAT_EQ(title->x(), button->width() / 2 + icon->width() / 2 + 5);
    EXPECT_EQ(button->icon(), "ui://A001_commonRW/icon_video");
}

TEST_F(IconStyleButtonTest, StyleIsClampedToItsTwoPages) {
    const auto button = Make("A001_commonRW", "btn_mid");
    ASSERT_NE(button, nullptr);
    button->SetStyle(5);
    EXPECT_EQ(button->style(), IconStyleButton::MaxStyleStatus);
    button->SetStyle(-1);
    EXPECT_EQ(button->style(), IconStyleButton::MinStyleStatus);
    button->SetStyle(1);
    EXPECT_EQ(button->styleController()->selectedIndex(), IconStyleButton::StyleNegativeStatus);
}

TEST_F(IconStyleButtonTest, WithoutControllersStyleReadsZeroAndTheTitleStays) {
    const auto button = UI::A000_common::btn_coin::CreateInstance();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->iconController(), nullptr);
    EXPECT_EQ(button->styleController(), nullptr);
    toolkit::GObject* title = button->GetTextField();
    ASSERT_NE(title, nullptr);
    const float x = title->x();
    button->SetStyle(1);
    EXPECT_EQ(button->style(), 0);
    button->SetIsShowIcon(false);
    button->SetIcon("ui://A001_commonRW/icon_video");
    EXPECT_FALSE(button->isShowIcon());
    EXPECT_FLOAT_EQ(title->x(), x);
    EXPECT_EQ(button->icon(), "ui://A001_commonRW/icon_video");
}

TEST_F(IconStyleButtonTest, SetDownEffectValueSwitchesToTheScaleEffect) {
    const auto button = Make("A001_commonRW", "btn_large");
    ASSERT_NE(button, nullptr);
    button->downEffect = false;
    button->SetDownEffectValue(0.95f);
    EXPECT_TRUE(button->downEffect);
    EXPECT_FLOAT_EQ(button->downEffectValue, 0.95f);
}

}  // namespace
