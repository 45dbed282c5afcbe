/*
 * Checks what AssistDebugMgr::Init creates and logs. The tests set the AppConst switches or the
 * device facts first, call Init on the singleton, then look at the children of its transform and
 * at the captured log. The switches, the facts and the singleton outlive a single call, so the
 * table test destroys the manager after each row and DebugFixture restores the rest at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/AssistAppConsole.h"
#include "debug/AssistAppProfiler.h"
#include "debug/AssistDebugMgr.h"
#include "platform/engine/GUIText.h"
#include "platform/engine/Screen.h"
#include "services/engine/LayerMaskConst.h"
#include "tests/debug/DebugTestSupport.h"

namespace debug_test {
namespace {

class AssistDebugMgrTest : public DebugFixture {
protected:
    // Looks through the manager's direct children only, not deeper, and returns null when none has
    // the name, which is how a test sees that a tool was not made.
    engine::GameObject* Child(const std::string& name) const {
        engine::Transform* own = AssistDebugMgr::Instance()->transform();
        for (int32_t i = 0; i < own->childCount(); ++i) {
            if (own->GetChild(i)->gameObject()->name() == name)
                return own->GetChild(i)->gameObject();
        }
        return nullptr;
    }
};

// One row of switches with the outcome they must give. The rows hold to expectConsole = debugMode
// && console and expectOverlay = debugMode && gui && profiler.
struct SwitchCase {
    const char* name;
    bool debugMode, console, gui, profiler;
    bool expectConsole, expectOverlay;
};

// The console needs IsDebugMode and its own switch; the overlay needs IsEnableGUI as well as IsDebugMode and its
// own switch. The shipped switches ask for neither, and the device line is written every time.
TEST_F(AssistDebugMgrTest, TheDebugSwitchesDecideWhichOverlaysAreMade) {
    const SwitchCase cases[] = {
        {"shipped", true, false, false, false, false, false},
        {"console without debug mode", false, true, true, true, false, false},
        {"console", true, true, false, false, true, false},
        {"overlay without GUI", true, false, false, true, false, false},
        {"overlay", true, false, true, true, false, true},
        {"both", true, true, true, true, true, true},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the lines of the previous row, because the log check below compares the complete
        // list.
        engine::Debug::ClearCaptured();
        AppConst::IsDebugMode = c.debugMode;
        AppConst::IsEnableAssistAppConsole = c.console;
        AppConst::IsEnableGUI = c.gui;
        AppConst::IsEnableAssistAppProfiler = c.profiler;
        // The switches must be set by now, since Init is the call that acts on them.
        AssistDebugMgr::Instance()->Init();

        engine::GameObject* console = Child("AssistConsole");
        engine::GameObject* overlay = Child("AssistAppProfiler");
        EXPECT_EQ(console != nullptr, c.expectConsole);
        EXPECT_EQ(overlay != nullptr, c.expectOverlay);
        // The EXPECT above does not stop the test, so a missing console has to be skipped here to
        // avoid a null dereference.
        if (console) {
            EXPECT_TRUE(console->GetComponent<AssistAppConsole>()->allowDebugging);
        }
        if (overlay) {
            EXPECT_NE(overlay->GetComponent<AssistAppProfiler>(), nullptr);
            EXPECT_EQ(overlay->layer(), LayerMaskConst::UI);
        }
        std::vector<std::string> written;
        // Keeps the manager's own lines and cuts each at its first newline, so the long device
        // report shrinks to "[AssistDebugMgr]DeviceInfo". A line without a newline stays whole,
        // because find then gives npos.
        for (const std::string& line : Lines(engine::LogType::Log)) {
            if (line.rfind("[AssistDebugMgr]", 0) == 0)
                written.push_back(line.substr(0, line.find('\n')));
        }
        // Order counts as well as content: the device line, then the console, then the overlay.
        // The "both" row expects all three.
        std::vector<std::string> wanted{"[AssistDebugMgr]DeviceInfo"};
        if (c.expectConsole)
            wanted.push_back("[AssistDebugMgr]Init AssistConsole");
        if (c.expectOverlay)
            wanted.push_back("[AssistDebugMgr]Init AssistAppProfiler");
        EXPECT_EQ(written, wanted);

        // The next row needs a manager without children. After "console", for example, "overlay
        // without GUI" expects no console, and one left over would fail it.
        engine::Destroy(AssistDebugMgr::Instance()->gameObject());
        Tick(kFrame);
    }
}

TEST_F(AssistDebugMgrTest, TheDeviceLineLabelsEveryFactAndEndsWithoutANewline) {
    engine::SystemInfo::SetProcessorType("ARMv8 Processor rev 1 (v8l)");
    engine::SystemInfo::SetProcessorCount(8);
    engine::SystemInfo::SetProcessorFrequency(2841);
    engine::SystemInfo::SetGraphicsDeviceName("Adreno (TM) 730");
    engine::SystemInfo::SetGraphicsDeviceType(engine::GraphicsDeviceType::OpenGLES3);
    engine::SystemInfo::SetSystemMemorySize(7467);
    engine::Screen::SetSize(1080, 2340);
    AssistDebugMgr::Instance()->Init();
    // Takes the first captured line, so nothing may log at this level before Init. The comparison
    // is exact, which also covers the order of the facts and the missing final newline. The
    // battery lines come from values this test does not set.
    EXPECT_EQ(Lines(engine::LogType::Log).at(0),
              "[AssistDebugMgr]DeviceInfo\n"
              "CPU硬件:ARMv8 Processor rev 1 (v8l)\n"
              "CPU核心数量:8\n"
              "CPU频率:2841MHz\n"
              "GPU硬件:Adreno (TM) 730\n"
              "GPU渲染模式:OpenGLES3\n"
              "系统内存:7467MB\n"
              "屏幕分辨率:1080x2340\n"
              "是否是小端字节序:True\n"
              "电池电量:-1\n"
              "电池状态:Unknown");
}

}  // namespace
}  // namespace debug_test
