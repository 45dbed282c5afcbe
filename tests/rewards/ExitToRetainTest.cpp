// The exit-to-retain window in the booted program: the value of the coin balance and its share of $5 at the
// exchange rate of the login's redeem configuration, the plain page without gifts, and the buttons.
#include <gtest/gtest.h>

#include <string>

#include "framework/module/ModuleMgr.h"
#include "platform/runtime/Format.h"
#include "rewards/exit/ExitToRetainUI.h"
#include "server/info/InfoModel.h"
#include "server/preferences/PreferencesMgr.h"
#include "tests/support/DevServerProgram.h"

namespace {

// Checks the conversion chain from coin balance to dollar text to bar percentage, and which of two
// pages the window picks. Each test boots with a redeem configuration, since the rate arrives with
// the login, then sets the balance and opens the window through OpenWith. The expected figures
// follow from 5600 coins to the dollar and a bar that is full at 5 dollars. Closing between
// openings matters, because a window already open keeps its old figures.
class ExitToRetainTest : public support::DevServerProgramTest {
protected:
    static Json Rate(const std::string& currency, double rate) {
        return Json{{"redeem_cash", {{"country", "US"}, {"currency", currency}, {"USD_rate", rate}}}};
    }

    // Opens the window with the balance and lets the bar's tween end.
    std::shared_ptr<ExitToRetainUI> OpenWith(int32_t coins) {
        // The balance goes in before the open message, as a change made while the window is up
        // does not reach it.
        PreferencesMgr::Instance().credit = coins;
        Send(UICtrlMsg::RW_ExitToRetainUI_Open);
        // Just longer than the bar's one-second tween, so value() is final when the caller reads
        // it.
        program->StepSeconds(1.1);
        return Open<ExitToRetainUI>("ExitToRetainUI");
    }
    void CloseWindow() {
        Send(UICtrlMsg::RW_ExitToRetainUI_Close);
        program->StepSeconds(0.5);
        EXPECT_EQ(OpenCount("ExitToRetainUI"), 0);
    }
    // The text is compared exactly, including the space inside "haven' t".
    static std::string Hint(const std::string& dollars) {
        return "You haven' t redeemed $" + dollars + ".\nPlay more and earn more coins!";
    }
};

TEST_F(ExitToRetainTest, TheWindowShowsTheDollarsOfTheCoinsAndTheirShareOfFive) {
    Boot(Rate("", 1));
    // 7000 / 5600 = 1.25 dollars, a quarter of 5. 700 coins are 0.125, shown as 0.12, and their
    // 2.5 percent appears as a whole 2. 30000 coins give 5.36 dollars, over 107 percent, and the
    // bar stops at 100.
    const struct {
        int32_t coins;
        const char* dollars;
        double percent;
    } rows[] = {{5600, "1", 20},   {7000, "1.25", 25},   {2800, "0.5", 10}, {700, "0.12", 2},
                {28000, "5", 100}, {30000, "5.36", 100}, {0, "0", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.coins);
        const auto ui = OpenWith(row.coins);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->mRiskController->selectedIndex(), 0);
        EXPECT_TRUE(ui->mRiskUI->internalVisible());
        EXPECT_FALSE(ui->mWithoutRiskUI->internalVisible());
        EXPECT_EQ(ui->mDollarPb->text_coin->text(), row.dollars);
        EXPECT_EQ(ui->mRiskUI->text_hint->text(), Hint(row.dollars));
        EXPECT_EQ(ui->mDollarPb->value(), row.percent);
        CloseWindow();
    }
}

TEST_F(ExitToRetainTest, TheBarTweensOverASecondAndASecondOpenIsIgnored) {
    Boot(Rate("", 1));
    PreferencesMgr::Instance().credit = 14000;
    // The quit request opens the same window as the direct open message.
    Send(CtrlMsg::RW_TryQuitApp);
    program->StepSeconds(0.5);
    const auto ui = Open<ExitToRetainUI>("ExitToRetainUI");
    ASSERT_NE(ui, nullptr);
    // Halfway through the tween the bar must be strictly between its start and its target: 14000
    // coins are 2.5 dollars, or 50 percent.
    EXPECT_GT(ui->mDollarPb->value(), 0);
    EXPECT_LT(ui->mDollarPb->value(), 50);

    // Had either message below reopened or refreshed the window, it would show 1 dollar and 20
    // percent instead of 2.5 and 50.
    PreferencesMgr::Instance().credit = 5600;
    Send(UICtrlMsg::RW_ExitToRetainUI_Open);
    Send(CtrlMsg::RW_TryQuitApp);
    // With the 0.5 seconds before, 1.1 in all, which is past the end of the first tween.
    program->StepSeconds(0.6);
    EXPECT_EQ(OpenCount("ExitToRetainUI"), 1);
    EXPECT_EQ(Open<ExitToRetainUI>("ExitToRetainUI"), ui);
    EXPECT_EQ(ui->mDollarPb->text_coin->text(), "2.5");
    EXPECT_EQ(ui->mDollarPb->value(), 50);
    CloseWindow();
}

// The rate divides the dollars; a login without a redeem configuration reads a rate of 0, which counts as 1 and is
// logged.
TEST_F(ExitToRetainTest, TheExchangeRateDividesAndARateOfZeroCountsAsOne) {
    // The same 5600 coins in each row. Rate 2 halves the dollar to 0.5 and the bar to 10. Without
    // a currency the rate of 2 is not applied, and nothing is logged, as the rate itself is above
    // 0.
    const struct {
        const char* name;
        Json conf;
        const char* dollars;
        double percent;
        bool warned;
    } rows[] = {
        {"rate 2", Rate("PHP", 2), "0.5", 10, false},
        {"no currency", Rate("", 2), "1", 20, false},
        {"no redeem configuration", Json::object(), "1", 20, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh boot per row, because the configuration is taken from the login.
        Boot(row.conf);
        const auto ui = OpenWith(5600);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->mDollarPb->text_coin->text(), row.dollars);
        EXPECT_EQ(ui->mDollarPb->value(), row.percent);
        EXPECT_EQ(program->Logged("[ExitToRetainModel]CoinToDollar: no exchange rate above 0, counted as 1"),
                  row.warned);
    }
}

TEST_F(ExitToRetainTest, WithoutGiftsThePlainPageShowsAndItsButtonsCloseOrQuit) {
    Boot(Rate("", 1));
    // Waits until the model holds the switch as off; the basic block may still be null before
    // that, so the condition tests it first.
    Push({{"type", "S2C_info"}, {"data", {{"basic", {{"gifts_switch", false}}}}}}, [] {
        const auto info = ModuleMgr::Instance().GetModel<InfoModel>("InfoModel");
        return info && info->basic() && !info->basic()->gifts_switch;
    });
    const auto ui = OpenWith(5600);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->mRiskController->selectedIndex(), 1);
    EXPECT_TRUE(ui->mWithoutRiskUI->internalVisible());
    EXPECT_FALSE(ui->mRiskUI->internalVisible());
    EXPECT_EQ(ui->mDollarPb->text_coin->text(), "");

    // TapUI returns the object that took the tap, so this also proves that nothing covers the
    // button.
    EXPECT_EQ(program->TapUI("Top.com_retain.com_without_risk.btn_earn"), ui->mWithoutRiskUI->btn_earn);
    program->StepSeconds(0.5);
    EXPECT_EQ(OpenCount("ExitToRetainUI"), 0);

    // The earn button closed the window, so it is opened again to reach the quit button.
    OpenWith(5600);
    program->TapUI("Top.com_retain.com_without_risk.btn_quit");
    program->StepFrames(2);
    EXPECT_TRUE(program->Engine().HasQuit());
}

TEST_F(ExitToRetainTest, TheQuitButtonOfTheValuePageEndsTheApplication) {
    Boot(Rate("", 1));
    const auto ui = OpenWith(5600);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(program->TapUI("Top.com_retain.com_have_risk.btn_quit"), ui->mRiskUI->btn_quit);
    program->StepFrames(2);
    EXPECT_TRUE(program->Engine().HasQuit());
    // The log line shows that the quit handler ran as well as the engine's flag being set.
    EXPECT_TRUE(program->Logged("[Application]OnApplicationQuit"));
}

}  // namespace
