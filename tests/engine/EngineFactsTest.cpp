/*
 * Checks the facts the engine reports about machine, process, call stack, frame time, quality,
 * screen and application. SystemInfo and Profiler answer with their own figures until a test sets
 * others, and since those settings are static, each test that makes them clears them before it
 * ends. The tests on EngineFactsTest use the fixture's engine, and two of them replace it to show
 * which settings start afresh with a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Profiler.h"
#include "platform/engine/Screen.h"
#include "platform/engine/StackTrace.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"
#include "tests/engine/CoreFixture.h"

namespace engine_test {
namespace {

using engine::SystemInfo;

TEST(SystemInfoTest, TheMachineDescribesItselfAndSetFactsReplaceItsOwnUntilReset) {
    // Clears facts that an earlier test in the same process may have set.
    SystemInfo::Reset();
    EXPECT_GT(SystemInfo::processorCount(), 0);
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());
    EXPECT_EQ(SystemInfo::deviceType(), engine::DeviceType::Desktop);
    // This and the two battery checks below expect the placeholder answers given when no fact has
    // been set.
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 0);
    EXPECT_EQ(SystemInfo::batteryLevel(), -1);
    EXPECT_EQ(SystemInfo::batteryStatus(), engine::BatteryStatus::Unknown);
    // The count differs from machine to machine, so it is kept for comparison after the reset.
    const int32_t ownCount = SystemInfo::processorCount();

    SystemInfo::SetProcessorCount(3);
    SystemInfo::SetOperatingSystem("Android OS 13");
    SystemInfo::SetBatteryLevel(0.5f);
    SystemInfo::SetBatteryStatus(engine::BatteryStatus::Charging);
    EXPECT_EQ(SystemInfo::processorCount(), 3);
    EXPECT_EQ(SystemInfo::operatingSystem(), "Android OS 13");
    EXPECT_EQ(SystemInfo::batteryLevel(), 0.5f);
    EXPECT_STREQ(engine::BatteryStatusName(SystemInfo::batteryStatus()), "Charging");
    SystemInfo::Reset();
    EXPECT_EQ(SystemInfo::processorCount(), ownCount);

    EXPECT_STREQ(engine::GraphicsDeviceTypeName(engine::GraphicsDeviceType::OpenGLES3), "OpenGLES3");
    // 99 has no enumerator, and the lookup must answer with a fallback name.
    EXPECT_STREQ(engine::GraphicsDeviceTypeName(static_cast<engine::GraphicsDeviceType>(99)), "Unknown");
    EXPECT_STREQ(engine::DeviceTypeName(engine::DeviceType::Handheld), "Handheld");
}

TEST(ProfilerTest, TheProcessFiguresAreItsOwnUnlessSet) {
    // Holds 4 MiB, or 4194304 bytes, for the length of the test, which gives the figures below a
    // known lower bound. Filling it with ones makes the process touch the memory and not merely
    // reserve it.
    std::vector<char> held(4 << 20, 1);
    EXPECT_GT(engine::Profiler::GetTotalReservedMemoryLong(), int64_t{4} << 20);
    EXPECT_GE(engine::Profiler::GetTotalAllocatedMemoryLong(), int64_t{4} << 20);
    EXPECT_GE(engine::Profiler::GetMonoHeapSizeLong(), engine::Profiler::GetMonoUsedSizeLong());
    EXPECT_GE(engine::Profiler::GetTotalUnusedReservedMemoryLong(), 0);

    // Five different values, so a getter that reads the wrong field is noticed.
    engine::MemoryFigures figures{5, 4, 1, 3, 2};
    engine::Profiler::SetMemoryFigures(figures);
    EXPECT_EQ(engine::Profiler::GetTotalReservedMemoryLong(), 5);
    EXPECT_EQ(engine::Profiler::GetTotalAllocatedMemoryLong(), 4);
    EXPECT_EQ(engine::Profiler::GetTotalUnusedReservedMemoryLong(), 1);
    EXPECT_EQ(engine::Profiler::GetMonoHeapSizeLong(), 3);
    EXPECT_EQ(engine::Profiler::GetMonoUsedSizeLong(), 2);
    // An empty optional returns to the measured figures, which are far above the 5 set before.
    engine::Profiler::SetMemoryFigures(std::nullopt);
    EXPECT_GT(engine::Profiler::GetTotalReservedMemoryLong(), 5);
}

TEST(StackTraceTest, TheCallersFramesAreRead) {
    const std::vector<engine::StackFrame> frames = engine::StackTrace::Capture();
    ASSERT_FALSE(frames.empty());
    for (const engine::StackFrame& frame : frames) {
        EXPECT_FALSE(frame.method.empty());
        // Frames name their method but carry no line number, which shows as 0.
        EXPECT_EQ(frame.line, 0);
    }
    // The depth of the stack is not fixed, but both captures are made from this function, so
    // skipping one frame must give exactly one fewer.
    EXPECT_EQ(engine::StackTrace::Capture(1).size(), frames.size() - 1);
    const std::string text = engine::StackTraceUtility::ExtractStackTrace();
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
}

// Gives these tests a suite name of their own while keeping the fixture's engine per test.
class EngineFactsTest : public CoreTest {};

// The first frame's delta, then a fifth of the way to each frame's delta.
TEST_F(EngineFactsTest, TheSmoothedDeltaFollowsTheFrames) {
    EXPECT_EQ(engine::Time::SmoothDeltaTime(), 0);
    Frames(1, 0.5f);
    EXPECT_EQ(engine::Time::SmoothDeltaTime(), 0.5f);
    Frames(3, 0.5f);
    EXPECT_EQ(engine::Time::SmoothDeltaTime(), 0.5f);
    // One fifth of the way from 0.5 to 1.0 is 0.1, which gives 0.6.
    Frames(1, 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::SmoothDeltaTime(), 0.6f);
    // At time scale 0 the frame's delta is 0 whatever length is passed in, so the value falls by a
    // fifth of 0.6, to 0.48.
    engine::Time::SetTimeScale(0);
    Frames(1, 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::SmoothDeltaTime(), 0.48f);
}

TEST_F(EngineFactsTest, QualityLevelsStepWithinTheirNamesAndANewEngineStartsAtMedium) {
    EXPECT_EQ(engine::QualitySettings::names(),
              (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    // Six names make 0 to 5 the valid levels. Values outside are ignored, not clamped: clamping -1
    // would leave level 0 here.
    engine::QualitySettings::SetQualityLevel(6);
    engine::QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    // Three steps lead from 2 to 5, and the remaining two have no effect.
    for (int i = 0; i < 5; ++i)
        engine::QualitySettings::IncreaseLevel();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 5);
    engine::QualitySettings::SetQualityLevel(0);
    engine::QualitySettings::DecreaseLevel();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    // The old engine goes first. A plain assignment would build the new one while the old one was
    // still alive.
    engine.reset();
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{});
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
}

TEST_F(EngineFactsTest, TheDisplayResolutionStaysWhenTheRenderSizeChanges) {
    engine::Screen::SetSize(1080, 2340);
    // Only the render size shrinks, to 85 percent on both sides; currentResolution keeps answering
    // with the size of the display.
    engine::Screen::SetResolution(918, 1989, true);
    EXPECT_EQ(engine::Screen::width(), 918);
    EXPECT_EQ(engine::ToString(engine::Screen::currentResolution()), "1080 x 2340 @ 60Hz");
}

TEST_F(EngineFactsTest, OpenedAddressesAndProductFactsAreRecordedForTheEnginesRun) {
    engine::Application::SetProductName("Glimwick");
    engine::Application::SetCompanyName("Glimwick Games");
    engine::Application::OpenURL("https://example.test/a");
    engine::Application::OpenURL("https://example.test/b");
    EXPECT_EQ(engine::Application::productName(), "Glimwick");
    EXPECT_EQ(engine::Application::companyName(), "Glimwick Games");
    EXPECT_EQ(engine::Application::OpenedURLs(),
              (std::vector<std::string>{"https://example.test/a", "https://example.test/b"}));
    // The list of addresses and the product name belong to the engine's run, so replacing the
    // engine must empty both.
    engine.reset();
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{});
    EXPECT_TRUE(engine::Application::OpenedURLs().empty());
    EXPECT_EQ(engine::Application::productName(), "");
}

}  // namespace
}  // namespace engine_test
