#include "app/ConsoleInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/MainThreadExecutor.h"
#include "platform/toolkit/GKinds.h"
#include "platform/toolkit/GRoot.h"

namespace {

TEST(ConsoleInput, CommandsBecomeNextFrameInput) {
    engine::Engine engine(engine::EngineOptions{});
    bool escape = false, home = false;
    std::vector<engine::Touch> touches;
    engine.AddFrameHook(engine::FramePhase::Update, [&] {
        escape = engine::Input::GetKeyDown(engine::KeyCode::Escape);
        home = engine::Input::GetKeyDown(engine::KeyCode::Home);
        touches = engine::Input::touches();
    });
    EXPECT_TRUE(app::ApplyConsoleCommand("back"));
    EXPECT_TRUE(app::ApplyConsoleCommand("tap 10 20"));
    engine.Tick(0.016f);
    EXPECT_TRUE(escape);
    EXPECT_FALSE(home);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].position.x, 10);
    EXPECT_EQ(touches[0].position.y, 20);
    EXPECT_EQ(touches[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(touches[1].phase, engine::TouchPhase::Ended);
    engine.Tick(0.016f);
    EXPECT_FALSE(escape);
    EXPECT_TRUE(touches.empty());
}

// A line is read whole before it acts: a known command with words missing or left over presses nothing.
TEST(ConsoleInput, RefusedLinesPressNothing) {
    engine::Engine engine(engine::EngineOptions{});
    bool anyKey = false;
    size_t touches = 0;
    engine.AddFrameHook(engine::FramePhase::Update, [&] {
        anyKey = anyKey || engine::Input::GetKeyDown(engine::KeyCode::Home) ||
                 engine::Input::GetKeyDown(engine::KeyCode::Escape);
        touches += engine::Input::touches().size();
    });
    for (const char* line :
         {"", "   \t ", "jump", "home extra", "back 1", "quit now", "tap", "tap 1", "tap 1 2 3", "tap x y", "tap 1 2x",
          "tap nan 2", "drag 1 2 3", "drag 1 2 3 4 5", "drag 1 2 3 y", "type", "type   "}) {
        EXPECT_FALSE(app::ApplyConsoleCommand(line)) << line;
    }
    engine.Tick(0.016f);
    engine.Tick(0.016f);
    EXPECT_FALSE(anyKey);
    EXPECT_EQ(touches, 0u);
    EXPECT_FALSE(engine.HasQuit());
}

// A tap goes through the toolkit's tap router: a toolkit object there hears it and the engine gets nothing; a drag
// that starts on one is the toolkit's too. Elsewhere a drag is the engine's touches of one frame, and typed text
// comes with the Return key.
TEST(ConsoleInput, TapsAndDragsGoThroughTheToolkitAndTypedTextReachesTheFrame) {
    engine::Engine engine(engine::EngineOptions{});
    std::vector<engine::Touch> touches;
    std::string typed;
    bool enter = false;
    engine.AddFrameHook(engine::FramePhase::Update, [&] {
        touches = engine::Input::touches();
        typed = engine::Input::inputString();
        enter = engine::Input::GetKeyDown(engine::KeyCode::Return);
    });
    auto button = std::make_shared<toolkit::GButton>();
    button->SetXY(0, 0);
    button->SetSize(200, 100);
    toolkit::GRoot::inst()->AddChild(button);
    int clicks = 0;
    button->onClick.Add([&](toolkit::EventContext&) { ++clicks; });

    // The button covers the top left corner: y upwards, the screen is 1280 high.
    EXPECT_TRUE(app::ApplyConsoleCommand("tap 50 1230"));
    EXPECT_TRUE(app::ApplyConsoleCommand("drag 50 1230 300 300"));
    engine.Tick(0.016f);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(touches.empty());

    EXPECT_TRUE(app::ApplyConsoleCommand("drag 400 600 400 700"));
    EXPECT_TRUE(app::ApplyConsoleCommand("type  hello there"));
    engine.Tick(0.016f);
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_EQ(touches[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(touches[1].position, engine::Vector2(400, 610)) << "first the drag threshold";
    EXPECT_EQ(touches[2].position, engine::Vector2(400, 700));
    EXPECT_EQ(touches[3].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(typed, " hello there");
    EXPECT_TRUE(enter);
    toolkit::GRoot::inst()->Dispose();
}

// Lines that arrive together are applied one a frame in their order: Home is pressed in the frame before the
// quit; blank lines take no frame.
TEST(ConsoleInput, ABurstOfLinesIsAppliedOneAFrameInOrder) {
    engine::Engine engine(engine::EngineOptions{});
    std::vector<std::string> seen;
    engine.AddFrameHook(engine::FramePhase::Update, [&] {
        if (engine::Input::GetKeyDown(engine::KeyCode::Home))
            seen.push_back("home");
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
            seen.push_back("back");
    });
    static std::istringstream in("home\n  \nback\nquit\n");
    app::StartConsoleInput(
        in, [&engine](std::function<void()> fn) { engine.GetMainThreadExecutor().PostNextFrame(std::move(fn)); });
    for (int i = 0; i < 400 && !engine.HasQuit(); ++i) {
        engine.Tick(0.016f);
        if (!engine.HasQuit())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_EQ(seen, (std::vector<std::string>{"home", "back"}));
}

TEST(ConsoleInput, UnknownOrMalformedLinesDoNothing) {
    engine::Engine engine(engine::EngineOptions{});
    for (const char* line : {"", "jump", "tap", "tap 1", "tap x y", "home now", "back 1", "tap 1 2 3"}) {
        EXPECT_FALSE(app::ApplyConsoleCommand(line)) << line;
    }
}

TEST(ConsoleInput, ReaderPostsEveryLineToTheMainThread) {
    engine::Engine engine(engine::EngineOptions{});
    static std::istringstream in("home\n\nquit\n");
    app::StartConsoleInput(
        in, [&engine](std::function<void()> fn) { engine.GetMainThreadExecutor().PostNextFrame(std::move(fn)); });
    for (int i = 0; i < 200 && !engine.HasQuit(); ++i) {
        engine.Tick(0.016f);
        if (!engine.HasQuit())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(engine.HasQuit());
}

}  // namespace
