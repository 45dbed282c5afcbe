// The contact window in the booted program: its day roll-over rule on the invite summary count, its open and close
// messages and its three buttons' hand-offs to the device.
#include <gtest/gtest.h>

#include <string>

#include "framework/module/ModuleMgr.h"
#include "framework/settings/Settings.h"
#include "rewards/contact/ContactUsUI.h"
#include "rewards/contact/ContactUsUICtrl.h"
#include "server/common/CommonGlobal.h"
#include "tests/support/DevServerProgram.h"

namespace {

// Drives the contact window from outside, by server pushes, dispatched messages and taps, then
// reads the result from the window tree and the simulated device's call record. Summary and NewDay
// are the two inputs of the roll-over rule: the first changes the count, the second makes the
// controller look at it. Both step the program before they return, so the checks after them see a
// settled state.
class ContactUsTest : public support::DevServerProgramTest {
protected:
    // Returns once CommonGlobal holds the pushed count; a roll-over sent earlier would be judged
    // on the old one.
    void Summary(int32_t count) {
        Push({{"type", "S2C_info"}, {"data", {{"invite_wakeup", {{"summary", {{"count", count}}}}}}}},
             [count] { return CommonGlobal::Instance().Summary() == count; });
    }
    void NewDay() {
        Send(CtrlMsg::RW_NewDayStart);
        program->StepSeconds(0.6);
    }
    // The reference outlives the temporary cast pointer because the dictionary still owns the
    // controller.
    ContactUsUICtrl& Ctrl() {
        return *std::dynamic_pointer_cast<ContactUsUICtrl>(ModuleMgr::Instance().uiCtrlDict.at("ContactUsUICtrl"));
    }
};

TEST_F(ContactUsTest, ADayRollOverOpensTheWindowOnceFromASummaryOf500) {
    Boot();
    NewDay();
    EXPECT_EQ(OpenCount("ContactUsUI"), 0);
    // 499 is the highest count that must stay silent; with 500 the same roll-over opens the
    // window.
    Summary(499);
    NewDay();
    EXPECT_EQ(OpenCount("ContactUsUI"), 0);
    Summary(500);
    NewDay();
    EXPECT_EQ(program->OpenWindows()["Top"], std::vector<std::string>{"ContactUsUI"});
    const auto first = Open<ContactUsUI>("ContactUsUI");
    // With the window up, neither a further roll-over nor a direct open message may stack or
    // replace it. Holding `first` keeps the object alive, so equal pointers do mean the same
    // window.
    NewDay();
    Send(UICtrlMsg::RW_ContactUsUI_Open);
    program->StepFrames(2);
    EXPECT_EQ(OpenCount("ContactUsUI"), 1);
    EXPECT_EQ(Open<ContactUsUI>("ContactUsUI"), first);
    Send(UICtrlMsg::RW_ContactUsUI_Close);
    program->StepSeconds(0.6);
    EXPECT_EQ(OpenCount("ContactUsUI"), 0);

    // A disposed controller hears no more roll-overs.
    Ctrl().Dispose();
    NewDay();
    EXPECT_EQ(OpenCount("ContactUsUI"), 0);
    // Init subscribes again, and the count is still 500, so the next roll-over opens the window
    // without a new push.
    Ctrl().Init();
    NewDay();
    EXPECT_EQ(OpenCount("ContactUsUI"), 1);
}

TEST_F(ContactUsTest, TheButtonsShowTheSupportContactsAndHandThemToTheDevice) {
    Boot();
    const std::string email = Settings::Current().Get("SupportEmail");
    const std::string phone = Settings::Current().Get("SupportPhone");
    Send(UICtrlMsg::RW_ContactUsUI_Open);
    program->StepSeconds(0.6);
    const auto ui = Open<ContactUsUI>("ContactUsUI");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->ui->btn_email->title(), email);
    EXPECT_EQ(ui->ui->btn_line->title(), phone);
    EXPECT_EQ(ui->ui->btn_whatsApp->title(), phone);

    native::SimulatedDevice& device = program->Device();
    // Drops the calls recorded during start-up, so the lists below hold just what the taps caused.
    device.ClearCalls();
    EXPECT_EQ(program->TapUI("Top.com_contactUs.btn_email"), ui->ui->btn_email);
    EXPECT_EQ(program->TapUI("Top.com_contactUs.btn_line"), ui->ui->btn_line);
    EXPECT_EQ(program->TapUI("Top.com_contactUs.btn_whatsApp"), ui->ui->btn_whatsApp);
    program->StepFrames(2);
    EXPECT_EQ(device.CallsTo(device.MethodName("feedbackEmail")),
              (std::vector<native::JavaArgs>{{std::string(), email}}));
    // Two buttons copy the same number, hence two equal entries.
    EXPECT_EQ(device.CallsTo(device.MethodName("copy")),
              (std::vector<native::JavaArgs>{{phone, std::string("Copied")}, {phone, std::string("Copied")}}));

    program->TapUI("Top.com_contactUs.btn_close");
    program->StepSeconds(0.6);
    EXPECT_EQ(OpenCount("ContactUsUI"), 0);
}

TEST_F(ContactUsTest, TheSupportContactsAreSettings) {
    // Built by hand because the contact settings must be in the options before the program boots,
    // and the server must exist first to supply its host and certificate file.
    server = std::make_unique<devserver::DevServer>();
    support::ProgramOptions options;
    options.settings["ServerHost"] = server->Host();
    options.settings["TlsCaFile"] = server->CaFile();
    options.settings["SupportEmail"] = "help@example.test";
    options.settings["SupportPhone"] = "+441632960000";
    program = std::make_unique<support::ProgramHarness>(options);
    program->Boot();
    program->StepWhenQuiet([this] { return server->Quiet(); });
    Send(UICtrlMsg::RW_ContactUsUI_Open);
    program->StepSeconds(0.6);
    const auto ui = Open<ContactUsUI>("ContactUsUI");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->ui->btn_email->title(), "help@example.test");
    EXPECT_EQ(ui->ui->btn_whatsApp->title(), "+441632960000");
}

}  // namespace
