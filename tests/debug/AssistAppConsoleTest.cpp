/*
 * Drives the on-screen console through the simulated GUI: the tests press, click or drag drawn
 * controls, run frames with Tick, and then read the controls of the last frame next to the
 * console's own state. SetUp provides a console with its first frame already drawn, which the
 * reading helpers depend on because they search the frame. Log lines enter through engine::Debug,
 * from the test's thread or from others, and are checked after a further frame. The order is
 * therefore act, tick, read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "debug/AssistAppConsole.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GC.h"
#include "platform/engine/Screen.h"
#include "platform/runtime/DateTime.h"
#include "tests/debug/DebugTestSupport.h"

namespace debug_test {
namespace {

using engine::GuiControl;
using engine::GuiControlKind;

class AssistAppConsoleTest : public DebugFixture {
protected:
    // The base fixture is set up first and the clock is fixed before the console exists, so log
    // times are predictable. The closing Tick draws the first frame.
    void SetUp() override {
        DebugFixture::SetUp();
        engine::Clock::SetNowUnixMs(1'700'000'000'000);
        console = engine::GameObject::Create("AssistConsole")->AddComponent<AssistAppConsole>();
        Tick(kFrame);
    }

    // Expects the console window as the first control of the last frame. A function that returns a
    // value cannot use ASSERT, so a missing window is recorded with ADD_FAILURE and an empty
    // static control is returned, which keeps the caller's reference valid. The result refers into
    // the drawn frame; fetch it again after a Tick.
    const GuiControl& Window() const {
        const std::vector<GuiControl>& frame = engine::Gui::LastFrame();
        if (frame.empty() || frame[0].kind != GuiControlKind::Window) {
            ADD_FAILURE() << "the console window is not drawn";
            static const GuiControl none;
            return none;
        }
        return frame[0];
    }

    // The rows of the log list: each row's labels joined, and the colour it was drawn in.
    std::vector<std::pair<std::string, engine::Color>> Rows() const {
        std::vector<std::pair<std::string, engine::Color>> rows;
        const GuiControl* list = ScrollBox(0);
        // There is no list while the window is collapsed, and the result is then empty.
        if (!list)
            return rows;
        for (const GuiControl& row : list->children) {
            std::string text;
            for (const GuiControl& cell : row.children) {
                if (cell.kind == GuiControlKind::Label)
                    text += cell.text;
            }
            // The first cell, the one a test clicks to select a row, stands for the colour of the
            // row. at() throws if a row has no cells.
            rows.emplace_back(text, row.children.at(0).color);
        }
        return rows;
    }
    // The text of the detail box; empty when it shows nothing.
    std::string Detail() const {
        const GuiControl* detail = ScrollBox(1);
        return detail && !detail->children.empty() ? detail->children[0].text : std::string();
    }
    // Finds the scroll view with the given position among the window's direct children: 0 is the
    // log list and 1 the detail box. The counter rises for scroll views alone, because && skips
    // seen++ for other kinds. Returns null if there are too few.
    const GuiControl* ScrollBox(size_t index) const {
        size_t seen = 0;
        for (const GuiControl& control : Window().children) {
            if (control.kind == GuiControlKind::ScrollView && seen++ == index)
                return &control;
        }
        return nullptr;
    }
    // The button's text is the current frame rate, so the console is asked for it instead of
    // assuming a number. A failed ASSERT here leaves this helper but not the calling test.
    void Expand() {
        Press(console->GetFPSInfo());
        ASSERT_TRUE(console->Expansion());
    }

    // Belongs to its game object. After engine::Destroy on that object the pointer must not be
    // used any more.
    AssistAppConsole* console = nullptr;
};

TEST_F(AssistAppConsoleTest, CollapsedItIsAFrameRateButtonAndExpandedTheWindowWithThePageButtons) {
    Tick(kFrame, 5);
    const GuiControl& collapsed = Window();
    EXPECT_EQ(collapsed.windowId, 0);
    EXPECT_EQ(collapsed.text, "Console");
    EXPECT_EQ(collapsed.rect.width, 80);
    EXPECT_EQ(collapsed.rect.height, 46);
    EXPECT_EQ(collapsed.dragStrip.height, 20);
    ASSERT_EQ(collapsed.children.size(), 1u);
    EXPECT_EQ(collapsed.children[0].kind, GuiControlKind::Button);
    EXPECT_EQ(collapsed.children[0].text, "FPS:60");
    EXPECT_EQ(collapsed.children[0].options.width, 60);
    EXPECT_EQ(collapsed.children[0].options.height, 20);
    EXPECT_EQ(collapsed.children[0].color, engine::Color::green());

    Expand();
    // Fetched again, because expanding the console drew new frames.
    const GuiControl& expanded = Window();
    EXPECT_EQ(expanded.rect.width, 600);
    EXPECT_EQ(expanded.rect.height, 360);
    // The first child holds the row of page buttons. The frame rate button stays at its head,
    // since it is also the way back to the collapsed window.
    const GuiControl& pages = expanded.children.at(0);
    std::vector<std::string> titles;
    for (const GuiControl& button : pages.children) {
        titles.push_back(button.text);
        EXPECT_EQ(button.options.height, 30) << button.text;
    }
    EXPECT_EQ(titles,
              (std::vector<std::string>{"FPS:60", "Log", "Memory", "System", "Screen", "Quality", "Environment"}));

    Press("FPS:60");
    EXPECT_FALSE(console->Expansion());
    // Collapsing restores the small size of 80 x 46 instead of keeping the expanded one.
    EXPECT_EQ(Window().rect.width, 80);
    EXPECT_EQ(Window().rect.height, 46);
}

TEST_F(AssistAppConsoleTest, TheWindowIsDraggedByItsTopStripOnly) {
    // The strip is 20 high, so a drag that starts at y 25 is below it and moves nothing. The
    // second starts at y 10, inside it, and shifts the window by 100 and 50 without changing its
    // size.
    engine::Gui::Drag(0, {40, 25}, {100, 100});
    Tick(kFrame);
    EXPECT_EQ(console->WindowRect().x, 0);
    engine::Gui::Drag(0, {40, 10}, {100, 50});
    Tick(kFrame);
    EXPECT_EQ(console->WindowRect().x, 100);
    EXPECT_EQ(console->WindowRect().y, 50);
    EXPECT_EQ(console->WindowRect().width, 80);
}

// Info lines are ignored; an assertion is "Fatal", an error or an exception "Error". The button turns yellow with
// the first warning and red with the first error, and stays red; "Clear" empties the list, the counts and the
// selection and makes it green again.
TEST_F(AssistAppConsoleTest, TheLogListTakesWarningsErrorsAndAssertionsAndClearStartsAgain) {
    Expand();
    // The clock starts on a whole second and the steps take few frames, so one time text serves
    // all rows.
    const std::string time = "[" + runtime::DateTime::Now().ToString("HH:mm:ss") + "] ";
    const engine::Color green = engine::Color::green(), yellow = engine::Color::yellow(), red = engine::Color::red();
    // Each step writes one line and gives the start of the row it adds and the button's colour
    // afterwards. The assertion comes while the button is yellow and leaves it so, although its
    // own row is drawn red.
    const struct {
        const char* name;
        std::function<void()> write;
        const char* row;  // the new row, or none
        engine::Color button;
    } steps[] = {
        {"info", [] { engine::Debug::Log("loaded"); }, nullptr, green},
        {"warning", [] { engine::Debug::LogWarning("slow frame"); }, "[Warning] ", yellow},
        {"assertion", [] { engine::Debug::LogAssertion("index in range"); }, "[Fatal] ", yellow},
        {"error", [] { engine::Debug::LogError("no config"); }, "[Error] ", red},
        {"warning after error", [] { engine::Debug::LogWarning("late"); }, "[Warning] ", red},
        {"exception", [] { engine::Debug::LogException(std::runtime_error("boom")); }, "[Error] ", red},
    };
    std::vector<std::string> rows;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.write();
        Tick(kFrame);
        const std::vector<LogData> entries = console->LogInformations();
        if (step.row)
            rows.push_back(step.row + time + entries.back().message);
        // A step without a row leaves the expected count as it was, so this also proves that the
        // info line was not stored.
        ASSERT_EQ(entries.size(), rows.size());
        EXPECT_EQ(console->FpsColor(), step.button);
    }
    // An exception is stored as the name of its type followed by its text.
    EXPECT_EQ(console->LogInformations().back().message, "runtime_error: boom");
    const auto drawn = Rows();
    ASSERT_EQ(drawn.size(), rows.size());
    // Five colours for six steps, as the info line has no row. Warnings are yellow; assertions,
    // errors and exceptions are red.
    const engine::Color rowColors[] = {yellow, red, red, yellow, red};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(drawn[i].first, rows[i]);
        EXPECT_EQ(drawn[i].second, rowColors[i]) << rows[i];
    }
    // The two warnings are "slow frame" and "late". The exception counts as an error beside "no
    // config", and the assertion is counted apart.
    EXPECT_TRUE(Shown("Warning [2]"));
    EXPECT_TRUE(Shown("Error [2]"));
    EXPECT_TRUE(Shown("Fatal [1]"));

    // Selecting a row shows its message, two line breaks and its stack trace.
    engine::Debug::Write(engine::LogType::Warning, "disk", "at Save()");
    Tick(kFrame);
    const GuiControl* list = ScrollBox(0);
    ASSERT_NE(list, nullptr);
    engine::Gui::Click(list->children.back().children.at(0).id);
    Tick(kFrame, 2);
    // Five entries came before this one, so its index is 5.
    EXPECT_EQ(console->CurrentLogIndex(), 5);
    EXPECT_EQ(Detail(), "disk\r\n\r\nat Save()");

    // A toggle hides its kind of rows.
    Press("Warning [3]");
    // Six rows less three warnings leave three. The second press switches the warnings on again,
    // so the empty list after "Clear" is not due to the toggle.
    EXPECT_EQ(Rows().size(), 3u);
    Press("Warning [3]");

    Press("Clear");
    EXPECT_TRUE(console->LogInformations().empty());
    // -1 means that no row is selected.
    EXPECT_EQ(console->CurrentLogIndex(), -1);
    EXPECT_EQ(console->FpsColor(), green);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Detail(), "");
    EXPECT_TRUE(Shown("Warning [0]"));
    EXPECT_TRUE(Shown("Error [0]"));
    EXPECT_TRUE(Shown("Fatal [0]"));
}

TEST_F(AssistAppConsoleTest, FourThreadsLoggingAtOnceLoseNoEntryWhileTheWindowIsDrawn) {
    Expand();
    // The kinds take turns by i % 3. For i from 0 to 399 the remainder 0 occurs 134 times and the
    // remainders 1 and 2 occur 133 times each.
    constexpr int kPerThread = 400;
    std::atomic<int> running{4};
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop goes on changing t; the counter
        // is shared and therefore atomic.
        writers.emplace_back([t, &running] {
            for (int i = 0; i < kPerThread; ++i) {
                const std::string text = std::to_string(t) + ":" + std::to_string(i);
                switch (i % 3) {
                    case 0:
                        engine::Debug::LogWarning(text);
                        break;
                    case 1:
                        engine::Debug::LogError(text);
                        break;
                    default:
                        engine::Debug::LogAssertion(text);
                        break;
                }
                // An info line after each stored one adds traffic but no entry, so the total must
                // stay at 4 * 400.
                engine::Debug::Log(text);
            }
            running--;
        });
    }
    // Frames are drawn for as long as any writer is at work, which makes reading the list overlap
    // with adding to it.
    while (running > 0)
        Tick(kFrame);
    for (std::thread& writer : writers)
        writer.join();
    // One more frame after the joins, for lines that were written after the last one drawn in the
    // loop.
    Tick(kFrame);
    const std::vector<LogData> entries = console->LogInformations();
    ASSERT_EQ(entries.size(), 4u * kPerThread);
    std::vector<int> next(4, 0);
    // A message such as "2:17" names its thread and its number. Entries of different threads may
    // mix in any order, but within one thread the numbers must rise by one, which reveals lost,
    // doubled and swapped entries.
    for (const LogData& entry : entries) {
        const int t = entry.message[0] - '0';
        EXPECT_EQ(entry.message, std::to_string(t) + ":" + std::to_string(next[t]));
        next[t]++;
    }
    // 4 * 134 = 536 warnings, and 4 * 133 = 532 errors and as many assertions, together 1600.
    EXPECT_EQ(console->WarningLogCount(), 4 * 134);
    EXPECT_EQ(console->ErrorLogCount(), 4 * 133);
    EXPECT_EQ(console->FatalLogCount(), 4 * 133);
    EXPECT_TRUE(Shown("Warning [536]"));
    EXPECT_EQ(console->FpsColor(), engine::Color::red());
}

TEST_F(AssistAppConsoleTest, ADestroyedConsoleHearsNoMore) {
    std::atomic<bool> stop{false};
    // Keeps logging from another thread before, during and after the destruction, so that a line
    // can arrive at any moment of it.
    std::thread writer([&stop] {
        while (!stop)
            engine::Debug::LogWarning("busy");
    });
    Tick(kFrame, 3);
    engine::Destroy(console->gameObject());
    Tick(kFrame, 2);
    // The flag has to be set before join(), or the writer's loop would not end.
    stop = true;
    writer.join();
    engine::Debug::LogError("after");
    // There is no state left to compare, since the console is gone. Reaching this line without a
    // crash is the result.
    SUCCEED();
}

TEST_F(AssistAppConsoleTest, WithoutAllowDebuggingNothingIsHeardOrDrawn) {
    engine::GameObject* go = engine::GameObject::Create("Quiet");
    AssistAppConsole* quiet = go->AddComponent<AssistAppConsole>();
    // Switched off before the component has had a frame.
    quiet->allowDebugging = false;
    // The console from SetUp is removed, because its window would otherwise be in the frame that
    // has to be empty.
    engine::Destroy(console->gameObject());
    Tick(kFrame, 2);
    engine::Debug::LogError("unheard");
    EXPECT_TRUE(quiet->LogInformations().empty());
    EXPECT_TRUE(engine::Gui::LastFrame().empty());
}

TEST_F(AssistAppConsoleTest, ThePagesShowTheirFactsAndTheirButtonsAct) {
    // Sizes are in bytes, and 1048576 bytes make one MB. The page rounds down: 200 MB and 5 bytes
    // are shown as 200MB, while 100 MB less 5 bytes are shown as 99MB.
    engine::MemoryFigures figures;
    figures.totalReserved = 300LL * 1048576;
    figures.totalAllocated = 200LL * 1048576 + 5;
    figures.totalUnusedReserved = 100LL * 1048576 - 5;
    figures.heapSize = 64LL * 1048576;
    figures.heapUsed = 48LL * 1048576;
    engine::Profiler::SetMemoryFigures(figures);
    engine::SystemInfo::SetOperatingSystem("Android OS 13 / API-33");
    engine::SystemInfo::SetSystemMemorySize(7467);
    engine::SystemInfo::SetProcessorType("ARMv8");
    engine::SystemInfo::SetProcessorCount(8);
    engine::SystemInfo::SetGraphicsDeviceName("Adreno (TM) 730");
    engine::SystemInfo::SetGraphicsDeviceType(engine::GraphicsDeviceType::Vulkan);
    engine::SystemInfo::SetGraphicsMemorySize(2048);
    engine::SystemInfo::SetGraphicsDeviceID(7);
    engine::SystemInfo::SetGraphicsDeviceVendor("Qualcomm");
    engine::SystemInfo::SetGraphicsDeviceVendorID(20803);
    engine::SystemInfo::SetDeviceModel("Pixel 7");
    engine::SystemInfo::SetDeviceName("phone");
    engine::SystemInfo::SetDeviceType(engine::DeviceType::Handheld);
    engine::SystemInfo::SetDeviceUniqueIdentifier("abc");
    engine::Screen::SetSize(1080, 2340);
    engine::Screen::SetDpi(420);
    // The render resolution is set apart from the screen size, so the page has to show two
    // different pairs: 1080 x 2340 and 918x1989. The last argument starts the program in full
    // screen.
    engine::Screen::SetResolution(918, 1989, true);
    engine::Application::SetProductName("Glimwick");
    engine::Application::SetVersion("1.2.0");
    engine::Application::SetCompanyName("Glimwick Games");
    Expand();

    const struct {
        const char* page;
        std::vector<std::string> labels;
    } pages[] = {
        {"Memory",
         {"Memory Information", "总内存：300MB", "已占用内存：200MB", "空闲中内存：99MB", "总Mono堆内存：64MB",
          "已占用Mono堆内存：48MB"}},
        {"System",
         {"System Information", "操作系统：Android OS 13 / API-33", "系统内存：7467MB", "处理器：ARMv8",
          "处理器数量：8", "显卡：Adreno (TM) 730", "显卡类型：Vulkan", "显存：2048MB", "显卡标识：7",
          "显卡供应商：Qualcomm", "显卡供应商标识码：20803", "设备模式：Pixel 7", "设备名称：phone",
          "设备类型：Handheld", "设备标识：abc"}},
        {"Screen", {"Screen Information", "DPI：420", "分辨率：1080 x 2340 @ 60Hz", "屏幕窗口分辨率: 918x1989"}},
        {"Quality", {"Quality Information", "图形质量：Medium"}},
        {"Environment",
         {"Environment Information", "项目名称：Glimwick", "项目版本：1.2.0", "引擎版本：1.0.0-headless",
          "公司名称：Glimwick Games"}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        Press(page.page);
        for (const std::string& label : page.labels)
            EXPECT_TRUE(Shown(label)) << label;
    }

    Press("Memory");
    // Other tests may have collected before, so the count is compared with its value just before
    // the press.
    const int64_t collections = engine::GC::CollectCount();
    Press("使用GC垃圾回收");
    EXPECT_EQ(engine::GC::CollectCount(), collections + 1);
    Press("卸载未使用的资源");

    Press("Screen");
    Press("全屏");
    // The press leaves full screen and also brings the resolution back from 918 x 1989 to the
    // screen's own size.
    EXPECT_FALSE(engine::Screen::fullScreen());
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 2340);

    Press("Quality");
    // From Medium two presses reach the lowest level, and a third changes nothing. The six presses
    // upwards likewise end at the highest level, and both ends are marked in the label.
    Press("降低一级图形质量");
    Press("降低一级图形质量");
    EXPECT_TRUE(Shown("图形质量：Very Low [最低]"));
    Press("降低一级图形质量");
    EXPECT_TRUE(Shown("图形质量：Very Low [最低]"));
    for (int i = 0; i < 6; ++i)
        Press("提升一级图形质量");
    EXPECT_TRUE(Shown("图形质量：Ultra [最高]"));

    Press("Environment");
    // Checked first, so that the stop at the end can be put down to the button.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    const GuiControl* quit = engine::Gui::Find("退出程序");
    ASSERT_NE(quit, nullptr);
    engine::Gui::Click(quit->id);
    Tick(kFrame);
    EXPECT_TRUE(theEngine->HasQuit());
}

}  // namespace
}  // namespace debug_test
