#pragma once
// An engine with the "[EngineSingleton]" root for the debug tools, which puts back the debug switches, the device
// facts and the memory figures that a test changes, and helpers that find and press the console's controls.
#include <gtest/gtest.h>

#include <string>

#include "framework/app/AppConst.h"
#include "framework/log/LogUtil.h"
#include "platform/engine/Gui.h"
#include "platform/engine/Profiler.h"
#include "platform/engine/SystemInfo.h"
#include "tests/framework/MgrTestSupport.h"

namespace debug_test {

class DebugFixture : public mgr_test::EngineFixture {
protected:
    void TearDown() override {
        EngineFixture::TearDown();
        AppConst::IsDebugMode = true;
        AppConst::IsEnabledDebugLog = true;
        AppConst::IsEnableAssistAppConsole = false;
        AppConst::IsEnableGUI = false;
        AppConst::IsEnableAssistAppProfiler = false;
        LogUtil::EnableLog(true, nullptr);
        engine::SystemInfo::Reset();
        engine::Profiler::SetMemoryFigures(std::nullopt);
    }

    static constexpr float kFrame = 1.0f / 60;

    // The control of the last GUI step with this text; fails the test when there is none.
    static const engine::GuiControl& Control(const std::string& text) {
        const engine::GuiControl* control = engine::Gui::Find(text);
        if (!control)
            ADD_FAILURE() << "no control \"" << text << "\"";
        static const engine::GuiControl none;
        return control ? *control : none;
    }
    bool Shown(const std::string& text) const { return engine::Gui::Find(text) != nullptr; }

    // Clicks the control with this text and runs the frame that acts on it and the one that draws the result.
    void Press(const std::string& text) {
        const engine::GuiControl* control = engine::Gui::Find(text);
        ASSERT_NE(control, nullptr) << "no control \"" << text << "\"";
        engine::Gui::Click(control->id);
        Tick(kFrame, 2);
    }
};

}  // namespace debug_test
