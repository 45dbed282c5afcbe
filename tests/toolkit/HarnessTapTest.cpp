// The program harness taps toolkit objects by path through the tap router.
#include <gtest/gtest.h>
#include "framework/app/App.h"

#include "platform/toolkit/GKinds.h"
#include "platform/toolkit/GRoot.h"
#include "tests/support/ProgramHarness.h"

namespace toolkit_test {
namespace {

TEST(HarnessTap, ATapByPathReachesTheObjectUnlessAMaskLiesAbove) {
    support::ProgramHarness program;
    program.Boot();
    program.StepFrames(1);
    App::HideLoadingUI(false);  // the main scene's loading bar would lie above the test's window
    toolkit::GRoot* root = toolkit::GRoot::inst();
    auto window = std::make_shared<toolkit::GComponent>();
    window->SetName("com_window");
    window->SetSize(720, 1280);
    window->SetOpaque(false);
    root->AddChild(window);
    auto button = std::make_shared<toolkit::GButton>();
    button->SetName("btn_close");
    button->SetXY(600, 40);
    button->SetSize(80, 80);
    window->AddChild(button);
    int clicks = 0;
    button->onClick.Add([&](toolkit::EventContext&) { ++clicks; });

    EXPECT_EQ(program.TapUI("com_window.btn_close"), button.get());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(program.TapUI("com_window.nothing"), nullptr);

    auto mask = std::make_shared<toolkit::GGraph>();
    mask->SetName("mask");
    mask->SetSize(720, 1280);
    root->AddChild(mask);
    EXPECT_EQ(program.TapUI("com_window.btn_close"), mask.get());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace toolkit_test
