/*
 * Exercises small developer tools: the web search for an exception, the stack trace printers and
 * the example that logs taps and drags an object. The tests call a tool or simulate touches, then
 * read what the engine recorded, such as opened addresses, log lines or an object's position.
 * Those records grow as a test goes on, so the tests skip, count or clear what came earlier.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "debug/AllBoxColliderGizmos.h"
#include "debug/AnalyzeUtil.h"
#include "debug/SearchUtil.h"
#include "debug/WorldEventListenerExample.h"
#include "framework/event/ClickPenetrater.h"
#include "framework/log/LogUtil.h"
#include "framework/settings/Settings.h"
#include "platform/engine/Application.h"
#include "tests/framework/EventTestSupport.h"

namespace debug_test {
namespace {

class SearchUtilTest : public mgr_test::EngineFixture {
protected:
    void TearDown() override {
        // A newly built Settings supplies the default values. They are copied back into the shared
        // Settings::Current(), which would otherwise carry this test's addresses into later tests.
        const Settings defaults;
        for (const char* key :
             {"ExceptionSearchUrl1", "ExceptionSearchUrl2", "ExceptionSearchUrl3", "ExceptionSearchUrl4"})
            Settings::Current().Set(key, defaults.Get(key));
        EngineFixture::TearDown();
    }
};

TEST_F(SearchUtilTest, TheMessageIsPercentEncodedIntoEachAddressAndAnEmptyAddressIsSkipped) {
    SearchUtil::ExceptionSearch(std::runtime_error("Bad key & value #3 \"x\"/é"));
    // Everything outside letters, digits and "-_.~" is escaped byte by byte, so "é" becomes its
    // two UTF-8 bytes, %C3%A9, and "/" becomes %2F.
    const std::string query = "Bad%20key%20%26%20value%20%233%20%22x%22%2F%C3%A9";
    EXPECT_EQ(engine::Application::OpenedURLs(),
              (std::vector<std::string>{"https://stackoverflow.com/search?q=" + query,
                                        "https://www.google.com/search?q=" + query,
                                        "https://www.bing.com/search?q=" + query}));

    // Covers three cases in one call: an empty address opens nothing, each {0} in an address is
    // replaced, and an address without {0} is opened unchanged. The second address keeps its
    // default.
    Settings::Current().Set("ExceptionSearchUrl1", "");
    Settings::Current().Set("ExceptionSearchUrl3", "https://example.test/?a={0}&b={0}");
    Settings::Current().Set("ExceptionSearchUrl4", "https://example.test/plain");
    SearchUtil::ExceptionSearch(std::runtime_error("a-b_c.d~e; rm -rf"));
    // The list still holds the three addresses of the first search, so the comparison starts after
    // them.
    const std::vector<std::string> opened(engine::Application::OpenedURLs().begin() + 3,
                                          engine::Application::OpenedURLs().end());
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://www.google.com/search?q=a-b_c.d~e%3B%20rm%20-rf",
                                        "https://example.test/?a=a-b_c.d~e%3B%20rm%20-rf&b=a-b_c.d~e%3B%20rm%20-rf",
                                        "https://example.test/plain"}));
}

TEST_F(SearchUtilTest, TheStackTracePrintersWriteTheirLabelledLines) {
    AnalyzeUtil::PrintExtractStackTrace();
    AnalyzeUtil::PrintCurrStackTrace();
    const std::vector<std::string> lines = Lines(engine::LogType::Log);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("[AnalyzeUtil]PrintExtractStackTrace:\n", 0), 0u);
    // A size greater than the label's shows that some trace text follows it, without tying the
    // test to particular frames.
    EXPECT_GT(lines[0].size(), std::string("[AnalyzeUtil]PrintExtractStackTrace:\n").size());
    EXPECT_EQ(lines[1].rfind("[AnalyzeUtil]PrintCurrStackTrace:\n当前堆栈跟踪级别:   at ", 0), 0u);
    for (const char* label : {"\n文件:", "\n方法:", "\n行号:0", "\n列号:0"})
        EXPECT_NE(lines[1].find(label), std::string::npos) << label;

    // With logging off the printer must add nothing, so the count stays at 2. Logging is switched
    // on again at once because this fixture's own TearDown restores only the search addresses.
    LogUtil::EnableLog(false, nullptr);
    AnalyzeUtil::PrintCurrStackTrace();
    LogUtil::EnableLog(true, nullptr);
    EXPECT_EQ(Lines(engine::LogType::Log).size(), 2u);
}

class WorldEventListenerExampleTest : public event_test::EventFixture {};

TEST_F(WorldEventListenerExampleTest, TapsAreLoggedAndADragMovesTheObjectWithThePointer) {
    // Removes the fixture's raycaster, so that the one found on the camera after the first Tick is
    // not the fixture's.
    engine::Destroy(raycaster);
    engine::GameObject* cube = engine::GameObject::Create("Cube");
    cube->transform()->SetPosition({0, 0, 0});
    engine::GameObject* demoGo = engine::GameObject::Create("Demo");
    demoGo->AddComponent<AllBoxColliderGizmos>();
    auto* demo = demoGo->AddComponent<WorldEventListenerExample>();
    // The camera and the targets are assigned before the first Tick, so the example has them when
    // its frames begin.
    demo->camera = camera;
    demo->targetObjs = {cube};
    Tick(kFrame);
    EXPECT_NE(camera->gameObject()->GetComponent<engine::Physics2DRaycaster>(), nullptr);

    engine::Debug::ClearCaptured();
    Tap({0, 0, 0});
    EXPECT_EQ(Lines(engine::LogType::Log),
              (std::vector<std::string>{"进入物体 Cube", "点击物体 Cube", "离开物体 Cube"}));

    // A drag of one world unit to the right and half a unit up, in steps beyond the drag threshold.
    const float unit = ScreenOf({1, 0, 0}).x - ScreenOf({0, 0, 0}).x;
    Touch({0, 0, 0}, engine::TouchPhase::Began);
    // Each touch phase gets a frame of its own, so the press, both moves and the release are
    // handled one after another.
    Tick(kFrame);
    Touch({0.5f, 0.25f, 0}, engine::TouchPhase::Moved);
    Tick(kFrame);
    Touch({1, 0.5f, 0}, engine::TouchPhase::Moved);
    Tick(kFrame);
    Touch({1, 0.5f, 0}, engine::TouchPhase::Ended);
    Tick(kFrame);
    EXPECT_NE(cube->GetComponent<ClickPenetrater>(), nullptr);
    EXPECT_NEAR(demo->targetScreenZ, 10, 1e-4);
    const engine::Vector3 moved = cube->transform()->position();
    EXPECT_NEAR(moved.x, 1, 1.0f / unit);
    EXPECT_NEAR(moved.y, 0.5f, 1.0f / unit);
    // The drag moves the cube in x and y only; its depth must stay where it began.
    EXPECT_NEAR(moved.z, 0, 1e-4);
}

}  // namespace
}  // namespace debug_test
