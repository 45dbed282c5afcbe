// The invite-code watermark in the booted program: its text on a debug and on a release channel, and its open and
// close messages.
#include <gtest/gtest.h>

#include <string>

#include "debug/WaterMaskUI.h"
#include "server/common/CommonGlobal.h"
#include "tests/support/DevServerProgram.h"

namespace {

class WaterMaskUITest : public support::DevServerProgramTest {};

// Switches the device's "debug" answer between rows of one booted program. On a release channel
// the window still opens and its text is still set, without the prefix, but the label is hidden.
TEST_F(WaterMaskUITest, TheCodeShowsWithItsPrefixOnlyOnADebugChannel) {
    Boot();
    const std::string code = CommonGlobal::Instance().InvitedCode();
    // With an empty code, the release row would accept a blank label.
    ASSERT_FALSE(code.empty());
    const struct {
        const char* name;
        bool debug;
        std::string text;
    } channels[] = {{"debug", true, "TestServer_" + code}, {"release", false, code}};
    for (const auto& channel : channels) {
        SCOPED_TRACE(channel.name);
        // Set before the open message, so the window is built under this row's channel. Closing it
        // at the end of the row makes the next row build it afresh.
        program->Device().SetAnswer(program->Device().MethodName("debug"), channel.debug);
        Send(UICtrlMsg::WaterMaskUI_Open);
        program->StepFrames(2);
        const auto ui = Open<WaterMaskUI>("WaterMaskUI");
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(program->OpenWindows()["System"], std::vector<std::string>{"WaterMaskUI"});
        EXPECT_EQ(ui->ui->text_code->text(), channel.text);
        EXPECT_EQ(ui->ui->text_code->internalVisible(), channel.debug);
        Send(UICtrlMsg::WaterMaskUI_Close);
        program->StepFrames(2);
        EXPECT_EQ(OpenCount("WaterMaskUI"), 0);
    }
}

// Sends a close with nothing open, a second open, and two closes in a row, and counts the windows
// after each.
TEST_F(WaterMaskUITest, ASecondOpenAndAStrayCloseChangeNothing) {
    Boot();
    Send(UICtrlMsg::WaterMaskUI_Close);
    program->StepFrames(2);
    EXPECT_EQ(OpenCount("WaterMaskUI"), 0);
    Send(UICtrlMsg::WaterMaskUI_Open);
    program->StepFrames(2);
    const auto first = Open<WaterMaskUI>("WaterMaskUI");
    Send(UICtrlMsg::WaterMaskUI_Open);
    program->StepFrames(2);
    EXPECT_EQ(OpenCount("WaterMaskUI"), 1);
    // The same window as before, not a replacement that would also give a count of 1.
    EXPECT_EQ(Open<WaterMaskUI>("WaterMaskUI"), first);
    // The watermark takes no taps: what lies beneath it gets them.
    EXPECT_EQ(program->TapUI("System.com_waterMask.text_code"), nullptr);
    Send(UICtrlMsg::WaterMaskUI_Close);
    // Both closes are sent before any frame runs, so the second one finds the window already told
    // to close.
    Send(UICtrlMsg::WaterMaskUI_Close);
    program->StepFrames(2);
    EXPECT_EQ(OpenCount("WaterMaskUI"), 0);
}

}  // namespace
