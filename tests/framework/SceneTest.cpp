/*
 * Steps the scene manager through its first entry, a switch, refused entries and disposal,
 * advancing game time by whole frames. Test scenes append each callback they receive to one record
 * shared by the fixture, so comparing that record checks both which calls came and in what order.
 * Leaving and entering happen inside the call that asks for them, while completion arrives frames
 * later; for this reason the tests compare the record once before stepping and again after. The
 * last test swaps in the registered lobby scene and listens to the loading messages it sends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/scene/LobbyScene.h"
#include "framework/scene/SceneMgr.h"
#include "framework/scene/SceneMgrRegister.h"
#include "platform/engine/Time.h"
#include "services/res/AssetLoader.h"
#include "tests/services/ResTestSupport.h"

namespace scene_test {
namespace {

using ::testing::ElementsAre;
using Record = std::vector<std::string>;

// A scene that notes its steps, with the game time of each.
class RecordingScene : public BaseScene {
public:
    RecordingScene(int32_t idx, Record* record) : idx(idx), record(record) {}
    int32_t SceneIdx() const override { return idx; }
    int32_t PreLoadId() const override { return idx; }
    std::shared_ptr<AssetLoader> GetLoader() override { return loader; }
    void OnEnter() override { Note("enter"); }
    void OnLeave() override { Note("leave"); }
    void OnSwitchSceneComplete(const std::any& param) override {
        // The cast throws std::bad_any_cast unless the parameter holds exactly a std::string, so a
        // test has to pass std::string("param") and not a bare literal. An empty parameter is
        // noted as "none".
        Note("complete:" + (param.has_value() ? std::any_cast<std::string>(param) : std::string("none")));
        completeTime = engine::Time::GameTimeAsDouble();
        completeFrame = engine::Time::FrameCount();
    }
    void Dispose() override { Note("dispose"); }

    void Note(const std::string& step) { record->push_back(std::to_string(idx) + "." + step); }

    int32_t idx;
    // Not owned: the record has to outlive every call made into the scene.
    Record* record;
    std::shared_ptr<AssetLoader> loader = std::make_shared<AssetLoader>();
    // Stays -1 until the completion callback runs, which lets a test tell "not yet" from any real
    // time.
    double completeTime = -1;
    int32_t completeFrame = -1;
};

class SceneTest : public res_test::ResTest {
protected:
    SceneMgr& Scenes() { return SceneMgr::Instance(); }
    std::shared_ptr<RecordingScene> Add(int32_t idx) {
        auto scene = std::make_shared<RecordingScene>(idx, &record);
        Scenes().AddScene(scene);
        return scene;
    }

    Record record;
};

TEST_F(SceneTest, TheFirstEntryCompletesOneFrameAfterItsEnterStep) {
    // With no scene registered the call must leave no trace, neither a step nor a plain log line.
    Scenes().InitialMain(std::any());
    EXPECT_TRUE(record.empty());
    EXPECT_TRUE(support::CapturedLinesOf(engine::LogType::Log).empty());

    const auto main = Add(0);
    Frames(1);
    // Read before the entry, so that completion can be measured as a distance from this frame.
    const int32_t entryFrame = engine::Time::FrameCount();
    Scenes().InitialMain(std::any());
    EXPECT_EQ(record, (Record{"0.enter"}));
    EXPECT_TRUE(Scenes().IsInThisScene(0));
    EXPECT_EQ(Scenes().GetCurrLoader(), main->loader);
    EXPECT_TRUE(support::CapturedContains("[SceneMgr]Start To Init Main Scene 0 Idx"));
    // Three frames are run although completion is due after one, so a second completion would show
    // up in the record as well.
    Frames(3);
    EXPECT_EQ(record, (Record{"0.enter", "0.complete:none"}));
    EXPECT_EQ(main->completeFrame, entryFrame + 1);
}

TEST_F(SceneTest, ASwitchWaitsAtLeast100msAndTheUnloadThenEmptiesTheDynamicCache) {
    Add(0);
    const auto other = Add(3);
    Scenes().InitialMain(std::any());
    Frames(2);
    // Both entries load the same asset, so only the kind of cache can explain why one survives the
    // switch and the other does not.
    Res().AddCache("kept", Res().SyncLoadTextAsset("Data/Table"));
    Res().AddDynamicCache("dropped", Res().SyncLoadTextAsset("Data/Table"));
    int closes = 0;
    SceneMgr::SwitchSceneCloseAllUI = [&] { ++closes; };

    record.clear();
    const double start = engine::Time::GameTimeAsDouble();
    Scenes().SwitchScene(3, std::string("param"));
    EXPECT_EQ(record, (Record{"0.leave", "3.enter"}));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Scenes().GetCurrSceneIdx(), 3);
    Frames(4);  // 0.08 s
    EXPECT_EQ(other->completeTime, -1);
    EXPECT_TRUE(Res().HasDynamicCache("dropped"));
    // Together with the four frames above this makes 14 frames of 0.02 s, or 0.28 s, well past the
    // 0.1 s minimum.
    Frames(10);
    EXPECT_EQ(record, (Record{"0.leave", "3.enter", "3.complete:param"}));
    // The small tolerance absorbs rounding in the summed frame times.
    EXPECT_GE(other->completeTime - start, 0.1 - 1e-6);
    EXPECT_FALSE(Res().HasDynamicCache("dropped"));
    EXPECT_TRUE(Res().HasCache("kept"));
    EXPECT_TRUE(support::CapturedContains("[SceneMgr]Switch Scene To 3 Idx"));
}

TEST_F(SceneTest, RefusedEntriesChangeNothing) {
    const auto first = Add(1);
    Add(1);  // the first registration of an index wins
    EXPECT_EQ(Scenes().Scenes().size(), 1u);
    EXPECT_EQ(Scenes().GetScene(1), first);
    Scenes().InitialMain(std::any());  // no scene 0
    EXPECT_EQ(Scenes().GetCurrScene(), nullptr);
    EXPECT_EQ(Scenes().GetCurrSceneIdx(), -1);
    EXPECT_TRUE(Scenes().SetScene(first));
    // Drops whatever the calls above logged, so the list below holds only the refusals that
    // follow.
    engine::Debug::ClearCaptured();
    EXPECT_FALSE(Scenes().SetScene(first));
    EXPECT_FALSE(Scenes().SetScene(nullptr));
    Scenes().SwitchScene(1, std::any());
    Scenes().SwitchScene(9, std::any());
    // At 0.4 s this outlasts the 0.1 s switch delay, so a refused switch that still scheduled a
    // completion would be caught by the record check.
    Frames(20);
    // Four refused calls give five lines: for index 9 the failed lookup logs first, and the null
    // scene it yields is then refused by the same check as SetScene(nullptr).
    EXPECT_THAT(Errors(), ElementsAre("[SceneMgr]Set Scene Failed: Switch Repetitive Scene",
                                      "[SceneMgr]Set Scene Failed: Scene Is Null",
                                      "[SceneMgr]Set Scene Failed: Switch Repetitive Scene",
                                      "[SceneMgr]No Have This Scene: 9", "[SceneMgr]Set Scene Failed: Scene Is Null"));
    // SetScene enters the scene but, unlike InitialMain and SwitchScene, brings no completion.
    EXPECT_EQ(record, (Record{"1.enter"}));

    // Disposing the manager disposes every scene in registration order.
    Add(0);
    // Scene 1 is still current here, yet it is disposed without a leave step. Its single dispose
    // entry also shows that the refused duplicate was not kept.
    Scenes().Dispose();
    EXPECT_EQ(record, (Record{"1.enter", "1.dispose", "0.dispose"}));
}

TEST_F(SceneTest, TheLobbyShowsItsProgressAndThenItself) {
    // Percentages are cut, not rounded: 2 of 3 is 66.67 and gives 66. A total of zero gives 0
    // instead of dividing by it.
    for (const auto& [cur, total, percent] :
         {std::tuple{1, 3, 33}, std::tuple{2, 3, 66}, std::tuple{3, 3, 100}, std::tuple{0, 0, 0}})
        EXPECT_EQ(LobbyScene::ProgressOf(cur, total), percent) << cur << " of " << total;

    Record heard;
    struct Listener {
        Record* heard;
        void Info(const std::any& a) { heard->push_back("info:" + std::any_cast<std::string>(a)); }
        // The progress message has to carry exactly an int32_t; any other number type would make
        // the cast throw.
        void Progress(const std::any& a) { heard->push_back("progress:" + std::to_string(std::any_cast<int32_t>(a))); }
        void Hide(const std::any&) { heard->push_back("hide"); }
    } listener{&heard};
    AppDispatcher& app = AppDispatcher::Instance();
    app.AddListener(AppMsg::UI_SetLoadingUIInfo, AppDispatcher::OnEvent::Bind<&Listener::Info>(&listener));
    app.AddListener(AppMsg::UI_SetLoadingUIProgress, AppDispatcher::OnEvent::Bind<&Listener::Progress>(&listener));
    app.AddListener(AppMsg::UI_HideLoadingUI, AppDispatcher::OnEvent::Bind<&Listener::Hide>(&listener));

    Add(0);
    SceneMgrRegister::AutoRegisterScene();
    ASSERT_TRUE(Scenes().GetScene(1));
    Scenes().InitialMain(std::any());
    Frames(2);
    Scenes().SwitchScene(1, std::any());
    // Both messages are sent inside SwitchScene, before a single frame has run.
    EXPECT_THAT(heard, ElementsAre("info:加载大厅", "progress:0"));
    Frames(15);
    EXPECT_THAT(heard, ElementsAre("info:加载大厅", "progress:0", "hide"));
    EXPECT_TRUE(support::CapturedContains("[LobbyScene]ShowScene"));
    EXPECT_TRUE(support::CapturedContains("[LoadPipelineMgr]AllPreLoadComplete: 0"));

    // Leaving unloads the lobby's preload; its loader goes with the scene.
    Scenes().SwitchScene(0, std::any());
    EXPECT_FALSE(LoadPipelineMgr::Instance().IsRegistered(1));
    // Fetched before Dispose, so the check below asks the loader that the scene was using.
    const auto loader = LobbyScene::Loader();
    Scenes().Dispose();
    EXPECT_TRUE(loader->IsDisposed());
}

}  // namespace
}  // namespace scene_test
