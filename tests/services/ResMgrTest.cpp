/*
 * Tests ResMgr on the small resource set that the ResTest fixture writes to disk. Loads are made
 * in two modes: a synchronous one calls back before it returns, while an asynchronous one calls
 * back after the test has advanced the engine with Frames. Beyond loading, the tests cover the two
 * caches, the order of the start-up messages and the unloading of assets. Failures are checked
 * through the captured error lines, which a miss must produce exactly once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "services/res/AssetLoader.h"
#include "tests/services/ResTestSupport.h"

namespace res_test {
namespace {

using ::testing::ElementsAre;

TEST_F(ResTest, CopiesAreNewEachTimeWhileTheTemplateIsShared) {
    for (const bool isSync : {true, false}) {
        SCOPED_TRACE(isSync ? "sync" : "async");
        // The callbacks hold references to these two lists, so they must outlive the frames in
        // which asynchronous loads deliver.
        std::vector<engine::GameObject*> copies;
        std::vector<std::shared_ptr<const engine::TemplateAsset>> templates;
        for (int i = 0; i < 2; ++i) {
            Res().LoadGameObject(
                "Prefab/Block", [&](engine::GameObject* go) { copies.push_back(go); }, isSync);
            Res().LoadPrefab(
                "Prefab/Block", [&](const auto& t) { templates.push_back(t); }, isSync);
        }
        // Lets the asynchronous round finish. In the synchronous round the results are already
        // there, and the extra frames must not add more, as the size checks show.
        Frames(3);
        ASSERT_EQ(copies.size(), 2u);
        ASSERT_EQ(templates.size(), 2u);
        ASSERT_NE(copies[0], nullptr);
        EXPECT_NE(copies[0], copies[1]);
        EXPECT_EQ(copies[0]->name(), "Block(Clone)");
        // The child Face from the template file has to be copied along with its parent.
        EXPECT_EQ(copies[0]->transform()->childCount(), 1);
        // Pointer equality: both requests must yield the same template object, while the game
        // objects above have to differ.
        EXPECT_EQ(templates[0], templates[1]);
        EXPECT_NE(templates[0], nullptr);
    }
    engine::GameObject* syncCopy = Res().SyncLoadGameObject("Prefab/Block");
    ASSERT_NE(syncCopy, nullptr);
    EXPECT_EQ(Res().SyncLoadPrefab("Prefab/Block"), Res().SyncLoadPrefab("Prefab/Block"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ResTest, ASpriteIsTheSpriteOfItsTemplatesRenderer) {
    // Loaded past ResMgr as a reference. The comparisons are by pointer, so ResMgr must reach the
    // same shared sprite and not an equal second one.
    const auto expected = engine::Resources::LoadSprite("Sprite/Block/star_1");
    ASSERT_TRUE(expected);
    EXPECT_EQ(Res().SyncLoadSprite("Sprite/Block/star_1"), expected);
    std::shared_ptr<const engine::Sprite> delivered;
    int calls = 0;
    Res().LoadSprite("Sprite/Block/star_1", [&](const auto& sprite) {
        delivered = sprite;
        ++calls;
    });
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(delivered, expected);
    // A template without a sprite renderer gives no sprite.
    EXPECT_EQ(Res().SyncLoadSprite("Prefab/Board"), nullptr);
}

TEST_F(ResTest, AMissLogsThePathAndCallsBackOnceWithNothing) {
    struct Case {
        const char* name;
        // Each row turns its own callback type into one flag, true when nothing was delivered, so
        // one loop can check all the load methods listed.
        std::function<void(std::function<void(bool)>, bool)> load;  // (deliver(isNothing), isSync)
    };
    const std::vector<Case> cases = {{"GameObject",
                                      [](auto done, bool s) {
                                          Res().LoadGameObject(
                                              "Prefab/None", [=](engine::GameObject* g) { done(!g); }, s);
                                      }},
                                     {"Prefab",
                                      [](auto done, bool s) {
                                          Res().LoadPrefab(
                                              "Prefab/None", [=](const auto& a) { done(!a); }, s);
                                      }},
                                     {"Sprite",
                                      [](auto done, bool s) {
                                          Res().LoadSprite(
                                              "Prefab/None", [=](const auto& a) { done(!a); }, s);
                                      }},
                                     {"AudioClip",
                                      [](auto done, bool s) {
                                          Res().LoadAudioClip(
                                              "Prefab/None", [=](const auto& a) { done(!a); }, s);
                                      }},
                                     {"Shader of a text path",
                                      [](auto done, bool s) {
                                          Res().LoadShader(
                                              "Prefab/None", [=](const auto& a) { done(!a); }, s);
                                      }},
                                     {"Generic", [](auto done, bool s) {
                                          // The generic call takes the asset type from its
                                          // template argument, as no method name supplies it.
                                          Res().Load<engine::Texture>(
                                              "Prefab/None", [=](const auto& a) { done(!a); }, s);
                                      }}};
    for (const Case& c : cases) {
        for (const bool isSync : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (isSync ? " sync" : " async"));
            // Emptied before each run, so that the exact match at the end of the loop counts the
            // errors of this run alone.
            engine::Debug::ClearCaptured();
            int calls = 0;
            bool nothing = false;
            c.load(
                [&](bool isNothing) {
                    ++calls;
                    nothing = isNothing;
                },
                isSync);
            // A synchronous miss reports before the call returns; an asynchronous one must not
            // have reported yet, even though nothing can be found.
            EXPECT_EQ(calls, isSync ? 1 : 0);
            Frames(3);
            // Checked again for both modes: after three frames, the synchronous case must not have
            // called back a second time.
            EXPECT_EQ(calls, 1);
            EXPECT_TRUE(nothing);
            EXPECT_THAT(Errors(), ElementsAre(Missing("Prefab/None")));
        }
    }
    engine::Debug::ClearCaptured();
    EXPECT_EQ(Res().SyncLoadGameObject("Prefab/None"), nullptr);
    EXPECT_EQ(Res().SyncLoadTextAsset("Prefab/None"), nullptr);
    // The calls without a callback return null and still log, one line per call, even for the same
    // path.
    EXPECT_THAT(Errors(), ElementsAre(Missing("Prefab/None"), Missing("Prefab/None")));
}

TEST_F(ResTest, AnAsynchronousLoadCompletesInALaterFrameOnTheLoaderComponent) {
    int calls = 0;
    Res().LoadTextAsset("Data/Table", [&](const auto& text) {
        ++calls;
        EXPECT_EQ(text->text(), "table");
    });
    EXPECT_EQ(calls, 0);
    // The load has brought the loader component into being, and its object hangs below one named
    // [Loader].
    ASSERT_NE(ResourcesLoader::Instance(), nullptr);
    EXPECT_EQ(ResourcesLoader::Instance()->gameObject()->parent()->name(), "[Loader]");
    Frames(1);
    // One frame is not enough. The load must be done after three, and the test leaves open whether
    // the second or the third completes it.
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ResTest, TheCachesKeepTheFirstEntryAndCountEmptyOnes) {
    const auto table = Res().SyncLoadTextAsset("Data/Table");
    const auto shader = Res().SyncLoadShader("Shader/UI/Image");
    Res().AddCache("p", table);
    // The key is taken, so this second add must change nothing: p still gives the table, and the
    // key list below names it once.
    Res().AddCache("p", shader);
    Res().AddCache("empty", nullptr);
    Res().AddDynamicCache("d", shader);
    EXPECT_EQ(Res().GetInCache<engine::TextAsset>("p"), table);
    // p holds a text asset, so asking for a shader gives null and no error. This also shows that
    // the second add didn't replace the entry.
    EXPECT_EQ(Res().GetInCache<engine::Shader>("p"), nullptr);
    // An entry holding null counts as present, so HasCache being true doesn't promise that
    // GetInCache returns an asset.
    EXPECT_TRUE(Res().HasCache("empty"));
    // Keys are case-sensitive.
    EXPECT_FALSE(Res().HasCache("P"));
    EXPECT_EQ(Res().GetInCache<engine::Asset>("empty"), nullptr);
    EXPECT_EQ(Res().GetInDynamicCache<engine::Shader>("d"), shader);
    EXPECT_FALSE(Res().HasDynamicCache("p"));
    // The keys come back in the order they were added, and the two caches are listed separately.
    EXPECT_EQ(Res().GetCacheAssetsInfo(), (std::vector<std::string>{"p", "empty"}));
    EXPECT_EQ(Res().GetDynamicAssetsCacheInfo(), (std::vector<std::string>{"d"}));

    engine::Debug::ClearCaptured();
    Res().DelCache("p");
    // The first removal is silent; this one finds nothing and logs, which gives the single line
    // for p below.
    Res().DelCache("p");
    Res().DelDynamicCache("never");
    // A copy of an entry that holds no template is a missing asset, never a copy of nothing.
    EXPECT_EQ(Res().GetInCacheGameObject("empty"), nullptr);
    EXPECT_THAT(Errors(), ElementsAre("[ResMgr]Del Cache Asset Is Null:p",
                                      "[ResMgr]Del Dynamic Asset Cache Is Null:never", Missing("empty")));
    // Must empty the dynamic cache and leave the other one alone.
    Res().ClearDynamicCache();
    EXPECT_FALSE(Res().HasDynamicCache("d"));
    EXPECT_TRUE(Res().HasCache("empty"));
}

TEST_F(ResTest, TheStartUpStepsPostTheirMessagesInOrder) {
    std::vector<std::string> heard;
    // Bound by address below, so the object has to stay alive while messages are posted; the
    // fixture clears the dispatcher after the test.
    struct Listener {
        std::vector<std::string>* heard;
        void On100(const std::any&) { heard->push_back("100"); }
        void On101(const std::any&) { heard->push_back("101"); }
    } listener{&heard};
    AppDispatcher::Instance().AddListener(AppMsg::System_AssetsInitComplete,
                                          AppDispatcher::OnEvent::Bind<&Listener::On100>(&listener));
    AppDispatcher::Instance().AddListener(AppMsg::System_PermanentAssetsInitComplete,
                                          AppDispatcher::OnEvent::Bind<&Listener::On101>(&listener));
    // The hook records graphics when both shaders are already cached and early otherwise, so the
    // order check below also proves that the shaders were loaded first.
    ResMgr::InitPermanentGraphics = [&] {
        heard.push_back(Res().HasCache("Shader/UI/Image") && Res().HasCache("Shader/UI/Text") ? "graphics" : "early");
    };
    ResMgr::InitPermanentAudioClip = [&] { heard.push_back("audio"); };

    Res().InitAssets();
    EXPECT_THAT(heard, ElementsAre("100"));
    AssetTypeDict permanent;
    permanent.try_emplace("Shader/UI/Image", UAssetType::Shader);
    permanent.try_emplace("Shader/UI/Text", UAssetType::Shader);
    Res().SetPermanentAssets(permanent);
    Res().InitPermanentAssets();
    // Starting the permanent load posts nothing by itself; the rest arrives while frames run.
    EXPECT_THAT(heard, ElementsAre("100"));
    Frames(6);
    // Message 101 has to come last, after both hooks, so its listeners can rely on the permanent
    // assets being set up.
    EXPECT_THAT(heard, ElementsAre("100", "graphics", "audio", "101"));
    EXPECT_EQ(ResMgr::Loader()->LoadedPaths(), (std::vector<std::string>{"Shader/UI/Image", "Shader/UI/Text"}));
    EXPECT_TRUE(support::CapturedContains("[LoadPipelineMgr]AllLoadPermanentComplete"));
}

TEST_F(ResTest, ASceneSwitchCleanUpUnloadsWhatNothingHolds) {
    auto shader = Res().SyncLoadShader("Shader/UI/Image");
    // A weak pointer observes the shader without keeping it loaded.
    const std::weak_ptr<const engine::Shader> weak = shader;
    // Drops the test's own reference; otherwise the shader would stay in use and could not expire.
    shader.reset();
    const auto unloading = Res().GCAssets(true);
    // The clean-up is an operation that spans frames, so it must not be finished on return.
    EXPECT_FALSE(unloading->IsDone());
    Frames(2);
    EXPECT_TRUE(unloading->IsDone());
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace res_test
