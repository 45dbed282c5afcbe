/*
 * Runs the frame-rate and memory overlay inside a test engine and checks its text, placement and
 * colour. The overlay tests build one with MakeOverlay, feed it memory figures, a screen size or a
 * log line, move time on with Tick, and read viewText after at least one Tick. Memory figures and
 * ScreenConst are shared by the whole process, so the fixtures put both back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "debug/AssistAppProfiler.h"
#include "platform/engine/Screen.h"
#include "services/camera/ScreenConst.h"
#include "tests/debug/DebugTestSupport.h"

namespace debug_test {
namespace {

class AssistAppProfilerTest : public DebugFixture {
protected:
    void SetUp() override {
        DebugFixture::SetUp();
        ScreenConst::Reset();
    }
    void TearDown() override {
        ScreenConst::Reset();
        DebugFixture::TearDown();
    }

    AssistAppProfiler* MakeOverlay() {
        return engine::GameObject::Create("AssistAppProfiler")->AddComponent<AssistAppProfiler>();
    }
};

TEST_F(AssistAppProfilerTest, TheTextShowsTheFrameRateAndMemoryOnceASecondHasGathered) {
    engine::MemoryFigures figures;
    // One byte short of 4 MiB, so the expected "3M" proves that sizes are cut down and not
    // rounded. Likewise the heap size of 1.5 MiB shows as 1M and the used heap, one byte short of
    // 1 MiB, as 0M.
    figures.totalReserved = 3 * 1048576 + 1048575;
    figures.totalAllocated = 2 * 1048576;
    figures.heapSize = 1048576 + 524288;
    figures.heapUsed = 1048575;
    engine::Profiler::SetMemoryFigures(figures);
    AssistAppProfiler* overlay = MakeOverlay();
    Tick(0.25f);
    engine::GUIText* text = overlay->viewText.Get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->color, engine::Color::green());
    EXPECT_EQ(text->fontSize, 20);
    EXPECT_EQ(text->pixelOffset.x, 0);
    EXPECT_EQ(text->pixelOffset.y, 20);
    // Three ticks of 0.25 s make 0.75 s, so the text is still empty. The fourth completes the
    // second: four frames give "FPS:4", and deltaTime goes back to 0 for the next window.
    Tick(0.25f, 2);
    EXPECT_EQ(text->text, "");
    Tick(0.25f);
    EXPECT_EQ(text->text, "FPS:4 总内存3M-占用2M 堆内存1M-占用0M");
    EXPECT_EQ(overlay->deltaTime, 0);

    // New figures must not show at once: half a second into the window the old text stands, and
    // the 9M appears when the window is full.
    figures.totalReserved = 9 * 1048576;
    engine::Profiler::SetMemoryFigures(figures);
    Tick(0.5f);
    EXPECT_EQ(text->text, "FPS:4 总内存3M-占用2M 堆内存1M-占用0M");
    Tick(0.5f);
    EXPECT_EQ(text->text, "FPS:3 总内存9M-占用2M 堆内存1M-占用0M");
}

TEST_F(AssistAppProfilerTest, TheFontSizeFollowsTheScreenHeightAndTheOffsetTheObject) {
    // The expected size is 20 * height / 1280, cut to a whole number: 2340 gives 36.56, so 36, and
    // 1000 gives 15.6, so 15. Width plays no part, since 1080 against 720 would give 30.
    const struct { int32_t width, height, fontSize; } screens[] = {{720, 1280, 20}, {1080, 2340, 36}, {720, 1000, 15}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.height);
        // Runs before the new size is set, so that nothing ScreenConst holds from the previous row
        // reaches this overlay.
        ScreenConst::Reset();
        engine::Screen::SetSize(screen.width, screen.height);
        AssistAppProfiler* overlay = MakeOverlay();
        overlay->offsetX = 10;
        overlay->offsetY = 5;
        Tick(0.1f);
        EXPECT_EQ(overlay->fontSize, screen.fontSize);
        EXPECT_EQ(overlay->viewText->fontSize, screen.fontSize);
        EXPECT_EQ(overlay->viewText->pixelOffset.x, 10);
        // The vertical offset has the font size added to it, so the second row expects 5 + 36 =
        // 41, while the horizontal one is used as it is.
        EXPECT_EQ(overlay->viewText->pixelOffset.y, 5 + screen.fontSize);
        engine::Destroy(overlay->gameObject());
    }
}

TEST_F(AssistAppProfilerTest, AnErrorOrExceptionOnAnyThreadTurnsTheTextRedForTheRun) {
    const struct {
        const char* name;
        std::function<void()> write;
        bool red;
    } lines[] = {
        {"warning", [] { engine::Debug::LogWarning("w"); }, false},
        {"assertion", [] { engine::Debug::LogAssertion("a"); }, false},
        {"error", [] { engine::Debug::LogError("e"); }, true},
        {"exception", [] { engine::Debug::LogException(std::runtime_error("x")); }, true},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.name);
        AssistAppProfiler* overlay = MakeOverlay();
        Tick(0.1f);
        std::thread writer(line.write);
        // The join makes sure the line has been logged before the next Tick, after which the
        // colour is read on the test's own thread.
        writer.join();
        Tick(0.1f);
        EXPECT_EQ(overlay->viewText->color, line.red ? engine::Color::red() : engine::Color::green());
        // Two more seconds refresh the text, which must leave the colour as it was.
        Tick(1.0f, 2);
        EXPECT_EQ(overlay->viewText->color, line.red ? engine::Color::red() : engine::Color::green());
        engine::Destroy(overlay->gameObject());
        Tick(0.1f);
    }
}

TEST_F(AssistAppProfilerTest, GetSizeCountsWholeMebibytes) {
    const struct {
        // Needs 64 bits: the last row is 5 GiB, beyond a 32-bit integer, and must come out as 5 *
        // 1024 = 5120M.
        int64_t bytes;
        const char* text;
    } sizes[] = {{0, "0M"}, {1048575, "0M"}, {1048576, "1M"}, {1572864, "1M"}, {5LL * 1073741824, "5120M"}};
    for (const auto& size : sizes)
        EXPECT_EQ(AssistAppProfiler::GetSize(size.bytes), size.text) << size.bytes;
}

}  // namespace
}  // namespace debug_test
