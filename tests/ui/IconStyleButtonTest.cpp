/*
 * Checks how a button's icon and style settings reach its two controllers, and how the icon page
 * moves the title. The fixture's constructor adds the two common packages, and the tests build
 * buttons from them, either by item name through Make or through a generated class. One test uses
 * a button without controllers, where the settings must have no visible effect. Another adds the
 * dialog packages and goes through the buttons inside real windows, checking which backgrounds and
 * icons end up visible.
 */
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
    // Null both when nothing was created and when the item is built as some other class, so
    // callers assert on the result before using it.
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
    // An empty icon selects the hide page, and the title then sits at the middle of the button.
    plain.SetIcon("");
    EXPECT_FALSE(button->isShowIcon());
    EXPECT_EQ(button->iconController()->selectedIndex(), IconStyleButton::IconHideStatus);
    EXPECT_FLOAT_EQ(title->x(), button->width() / 2);

    plain.SetIcon("ui://A001_commonRW/icon_video");
    EXPECT_TRUE(button->isShowIcon());
    EXPECT_EQ(button->iconController()->selectedIndex(), IconStyleButton::IconShowStatus);
    // With the icon shown, the title moves right by half the icon's width plus a gap of 5. A
    // button 300 wide with an icon 40 wide would put it at 150 + 20 + 5 = 175.
    EXPECT_FLOAT_EQ(title->x(), button->width() / 2 + icon->width() / 2 + 5);
    EXPECT_EQ(button->icon(), "ui://A001_commonRW/icon_video");
}

TEST_F(IconStyleButtonTest, StyleIsClampedToItsTwoPages) {
    const auto button = Make("A001_commonRW", "btn_mid");
    ASSERT_NE(button, nullptr);
    // Values outside the range go to the nearest end and are not ignored: 5 becomes the maximum
    // and -1 the minimum.
    button->SetStyle(5);
    EXPECT_EQ(button->style(), IconStyleButton::MaxStyleStatus);
    button->SetStyle(-1);
    EXPECT_EQ(button->style(), IconStyleButton::MinStyleStatus);
    button->SetStyle(1);
    EXPECT_EQ(button->styleController()->selectedIndex(), IconStyleButton::StyleNegativeStatus);
}

TEST_F(IconStyleButtonTest, WithoutControllersStyleReadsZeroAndTheTitleStays) {
    // This button has neither controller, so the setters below have no page to switch.
    const auto button = UI::A000_common::btn_coin::CreateInstance();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->iconController(), nullptr);
    EXPECT_EQ(button->styleController(), nullptr);
    toolkit::GObject* title = button->GetTextField();
    ASSERT_NE(title, nullptr);
    // Read before any setter runs, to show that neither the icon flag nor the icon itself moves
    // the title.
    const float x = title->x();
    button->SetStyle(1);
    EXPECT_EQ(button->style(), 0);
    button->SetIsShowIcon(false);
    button->SetIcon("ui://A001_commonRW/icon_video");
    // The URL is still stored and read back, but without an icon page the button does not count as
    // showing it.
    EXPECT_FALSE(button->isShowIcon());
    EXPECT_FLOAT_EQ(title->x(), x);
    EXPECT_EQ(button->icon(), "ui://A001_commonRW/icon_video");
}

TEST_F(IconStyleButtonTest, EveryButtonADialogStylesCarriesBothControllersAndShowsItsLookAndIcon) {
    struct Case {
        const char* package;
        const char* component;
        const char* button;
    };
    // The first column is the package, the second the window in it and the third the child button
    // that gets styled.
    const Case cases[] = {
        {"RW304_commonWindow", "com_commonWindow", "btn_positiveLarge"},
        {"RW304_commonWindow", "com_commonWindow", "btn_positiveSmall"},
        {"RW304_commonWindow", "com_commonWindow", "btn_negative"},
        {"RW203_congratulation", "com_congratulation", "btn_first"},
        {"RW203_congratulation", "com_congratulation", "btn_second"},
        {"RW203_congratulation", "com_congratulation", "btn_close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each package appears in three cases, so Add must also return the package when it was
        // added before.
        ASSERT_NE(Add(c.package), nullptr);
        // A new window for each case, so a style or icon set on one button can't carry over to the
        // next check.
        const toolkit::GObjectPtr window = toolkit::UIPackage::CreateObject(c.package, c.component);
        ASSERT_NE(window, nullptr);
        // The cast gives null if the child is missing or was built as a plain button, and the
        // assert below covers both.
        auto* button = dynamic_cast<IconStyleButton*>(window->asCom()->GetChild(c.button));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->iconController(), nullptr);
        ASSERT_NE(button->styleController(), nullptr);
        toolkit::GObject* positive = button->GetChild("bg_positive");
        toolkit::GObject* negative = button->GetChild("bg_negative");
        ASSERT_TRUE(positive && negative);
        button->SetStyle(IconStyleButton::StyleNegativeStatus);
        // The style is checked by what is visible: the negative page must swap the two
        // backgrounds, not just change the selected index.
        EXPECT_FALSE(positive->internalVisible());
        EXPECT_TRUE(negative->internalVisible());
        button->SetIcon("");
        EXPECT_FALSE(button->GetChild("icon")->internalVisible());
        button->SetIcon("ui://A001_commonRW/icon_video");
        EXPECT_TRUE(button->GetChild("icon")->internalVisible());
    }
}

TEST_F(IconStyleButtonTest, SetDownEffectValueSwitchesToTheScaleEffect) {
    const auto button = Make("A001_commonRW", "btn_large");
    ASSERT_NE(button, nullptr);
    // Switched off first, so the true read below can only come from SetDownEffectValue.
    button->downEffect = false;
    button->SetDownEffectValue(0.95f);
    EXPECT_TRUE(button->downEffect);
    EXPECT_FLOAT_EQ(button->downEffectValue, 0.95f);
}

}  // namespace
