/*
 * Checks how the asset loaders work with the caches of the resource manager. A loader lists each
 * path it had to request itself, while a path found in a cache is served at once and not listed;
 * ClearCache and Release then act on that list. The dynamic loader adds a second cache that lasts
 * until it is cleared as a whole. The caches belong to a shared singleton, so they are reset
 * between cases. The last test ties a loader's release to the life of a game object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "services/res/AssetLoader.h"
#include "services/res/DynamicAssetLoader.h"
#include "services/res/DynamicAssetLoaderComponent.h"
#include "tests/services/ResTestSupport.h"

namespace res_test {
namespace {

using ::testing::ElementsAre;
using Paths = std::vector<std::string>;

TEST_F(ResTest, LoaderEdgeCases) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"a cached path calls back inside the call and is not listed",
         [&] {
             AssetLoader loader;
             Res().AddCache("Data/Table", Res().SyncLoadTextAsset("Data/Table"));
             int calls = 0;
             // A null result would add 100, so a total of 1 proves both a single call and a real
             // asset.
             loader.LoadTextAsset("Data/Table", [&](const auto& text) { calls += text ? 1 : 100; });
             EXPECT_EQ(calls, 1);
             EXPECT_TRUE(loader.LoadedPaths().empty());
         }},
        {"two misses list the path twice; ClearCache removes it once and logs the second listing",
         [&] {
             AssetLoader loader;
             loader.SyncLoadTextAsset("Data/Table");
             // No frame runs in this case, so the path is listed when the request is made, not
             // when the asset arrives.
             loader.LoadAudioClip("Audio/click", [](const auto&) {});
             loader.SyncLoadTextAsset("Data/Table");
             EXPECT_EQ(loader.LoadedPaths(), (Paths{"Data/Table", "Audio/click", "Data/Table"}));
             // A null asset still makes an entry, because HasCache asks about the path and not the
             // value.
             Res().AddCache("Data/Table", nullptr);
             engine::Debug::ClearCaptured();
             // Walks the three listed paths in order: the first Data/Table removes the entry,
             // Audio/click was never cached, and the second Data/Table finds its entry gone. The
             // last two each log a line, and the list itself keeps all three paths.
             loader.ClearCache();
             EXPECT_FALSE(Res().HasCache("Data/Table"));
             EXPECT_THAT(Errors(), ElementsAre("[ResMgr]Del Cache Asset Is Null:Audio/click",
                                               "[ResMgr]Del Cache Asset Is Null:Data/Table"));
             EXPECT_EQ(loader.LoadedPaths().size(), 3u);
         }},
        {"the dynamic loader keeps its synchronous templates until the scene switch",
         [&] {
             DynamicAssetLoader loader;
             const auto first = loader.SyncLoadPrefab("Prefab/Block");
             ASSERT_TRUE(first);
             EXPECT_TRUE(Res().HasDynamicCache("Prefab/Block"));
             EXPECT_FALSE(Res().HasCache("Prefab/Block"));
             // Served from the dynamic cache, so the path is not listed a second time.
             EXPECT_EQ(loader.SyncLoadPrefab("Prefab/Block"), first);
             EXPECT_EQ(loader.LoadedPaths(), (Paths{"Prefab/Block"}));
             Res().ClearDynamicCache();
             // The same template comes back even though the cache was emptied, so only the second
             // listing below shows that this load was a miss.
             EXPECT_EQ(loader.SyncLoadPrefab("Prefab/Block"), first);
             EXPECT_EQ(loader.LoadedPaths(), (Paths{"Prefab/Block", "Prefab/Block"}));
             // A copy keeps only its template in the dynamic cache; a miss is kept as an empty entry.
             engine::GameObject* copy = loader.SyncLoadGameObject("Prefab/Board");
             ASSERT_NE(copy, nullptr);
             EXPECT_EQ(Res().GetInDynamicCache<engine::TemplateAsset>("Prefab/Board"),
                       Res().SyncLoadPrefab("Prefab/Board"));
             EXPECT_EQ(loader.SyncLoadSprite("Sprite/None"), nullptr);
             // The failed load leaves a null entry under its path, so having an entry does not
             // mean having an asset.
             EXPECT_TRUE(Res().HasDynamicCache("Sprite/None"));
             EXPECT_EQ(loader.SyncLoadSprite("Sprite/Block/star_1"), Res().SyncLoadSprite("Sprite/Block/star_1"));
             EXPECT_EQ(loader.GetInDynamicCache<engine::Sprite>("Sprite/Block/star_1"),
                       Res().SyncLoadSprite("Sprite/Block/star_1"));
         }},
        {"LoadGameObject gives a new copy from either cache",
         [&] {
             DynamicAssetLoader loader;
             // One template goes in each cache, so the four requests cover a first and a repeated
             // copy from both.
             Res().AddCache("Prefab/Block", Res().SyncLoadPrefab("Prefab/Block"));
             Res().AddDynamicCache("Prefab/Board", Res().SyncLoadPrefab("Prefab/Board"));
             std::vector<engine::GameObject*> copies;
             for (const char* path : {"Prefab/Block", "Prefab/Block", "Prefab/Board", "Prefab/Board"})
                 loader.LoadGameObject(path, [&](engine::GameObject* go) { copies.push_back(go); });
             // No frame has run: cached templates are copied and delivered inside the call. The
             // size is asserted first because the code below indexes into the vector.
             ASSERT_EQ(copies.size(), 4u);
             for (size_t i = 0; i < copies.size(); ++i) {
                 ASSERT_NE(copies[i], nullptr);
                 // Compares all six pairs, so a copy shared between the two caches' requests would
                 // show as well.
                 for (size_t j = i + 1; j < copies.size(); ++j)
                     EXPECT_NE(copies[i], copies[j]);
             }
             EXPECT_EQ(copies[2]->name(), "Board(Clone)");
             EXPECT_TRUE(loader.LoadedPaths().empty());
         }},
        {"LoadTypeAsset of Generic or an unknown kind never calls back",
         [&] {
             AssetLoader loader;
             int calls = 0;
             // An unwanted callback adds 1 and the proper one adds 10, so the final 10 means
             // exactly one text delivery and none from the other two kinds.
             loader.LoadTypeAsset(
                 "Data/Table", UAssetType::Generic, [&](const UAsset&) { ++calls; }, true);
             loader.LoadTypeAsset(
                 "Data/Table", static_cast<UAssetType>(14), [&](const UAsset&) { ++calls; }, true);
             loader.LoadTypeAsset(
                 "Data/Table", UAssetType::TextAsset, [&](const UAsset& a) { calls += a ? 10 : 0; }, true);
             // Gives a late callback time to appear before the total is checked.
             Frames(3);
             EXPECT_EQ(calls, 10);
         }},
        {"Release forgets the list and keeps the cached assets",
         [&] {
             AssetLoader loader;
             const auto table = loader.GetCache<engine::TextAsset>("Data/Table", UAssetType::TextAsset);
             ASSERT_TRUE(table);
             loader.Release();
             EXPECT_TRUE(loader.LoadedPaths().empty());
             // The hit after Release returns the same object and lists nothing, which shows that
             // Release emptied the list but left the cache alone.
             EXPECT_EQ(loader.GetCache<engine::TextAsset>("Data/Table", UAssetType::TextAsset), table);
             EXPECT_TRUE(loader.LoadedPaths().empty());
         }},
        {"GetCache of a missing asset caches an empty entry; a copy of it is never made",
         [&] {
             AssetLoader loader;
             EXPECT_EQ(loader.GetCache<engine::TemplateAsset>("Prefab/None", UAssetType::Prefab), nullptr);
             EXPECT_THAT(Errors(), ElementsAre(Missing("Prefab/None")));
             EXPECT_TRUE(Res().HasCache("Prefab/None"));
             // Answered from the null entry made by the first call, so the path is still listed
             // once.
             EXPECT_EQ(loader.GetCache<engine::TemplateAsset>("Prefab/None", UAssetType::Prefab), nullptr);
             EXPECT_EQ(loader.LoadedPaths(), (Paths{"Prefab/None"}));
             engine::Debug::ClearCaptured();
             EXPECT_EQ(loader.GetCacheGameObject("Prefab/None"), nullptr);
             EXPECT_EQ(loader.SyncLoadGameObject("Prefab/None"), nullptr);
             // A marker that is never dereferenced. It tells a callback that ran with null from
             // one that never ran, which a null start value could not.
             engine::GameObject* delivered = reinterpret_cast<engine::GameObject*>(1);
             loader.LoadGameObject("Prefab/None", [&](engine::GameObject* go) { delivered = go; });
             EXPECT_EQ(delivered, nullptr);
             // Each of the three copy requests logs the missing asset again, although an empty
             // entry for the path is already cached.
             EXPECT_THAT(Errors(), ElementsAre(Missing("Prefab/None"), Missing("Prefab/None"), Missing("Prefab/None")));
             engine::GameObject* block = loader.GetCacheGameObject("Prefab/Block");
             ASSERT_NE(block, nullptr);
             // The template is shared but the copy is not: every call makes a new object.
             EXPECT_NE(block, loader.GetCacheGameObject("Prefab/Block"));
             EXPECT_EQ(loader.GetCache<engine::Sprite>("Circle", UAssetType::Sprite), Res().SyncLoadSprite("Circle"));
         }},
        {"a disposed loader logs each call and does nothing",
         [&] {
             DynamicAssetLoader loader;
             loader.Dispose();
             int calls = 0;
             EXPECT_EQ(loader.SyncLoadTextAsset("Data/Table"), nullptr);
             loader.LoadTextAsset(
                 "Data/Table", [&](const auto&) { ++calls; }, true);
             loader.ClearCache();
             loader.Release();
             Frames(3);
             EXPECT_EQ(calls, 0);
             EXPECT_TRUE(loader.LoadedPaths().empty());
             // ClearCache and Release have no path to report, so their lines end at the colon.
             EXPECT_THAT(Errors(), ElementsAre("[AssetLoader]SyncLoadTextAsset On A Disposed Loader:Data/Table",
                                               "[AssetLoader]LoadTextAsset On A Disposed Loader:Data/Table",
                                               "[AssetLoader]ClearCache On A Disposed Loader:",
                                               "[AssetLoader]Release On A Disposed Loader:"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The caches would otherwise carry over, and a path cached by one case would be a hit, and
        // so unlisted, in the next. The log is cleared afterwards, so lines written by Dispose do
        // not count.
        Res().Dispose();
        engine::Debug::ClearCaptured();
        // An ASSERT inside a case returns from its lambda only; the remaining cases still run.
        c.run();
    }
}

TEST_F(ResTest, TheLoaderComponentReleasesOnDestructionButNotAtQuit) {
    // Destruction comes first, because quitting ends the engine that both rounds share.
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "destroy");
        // Without this the second round could find Data/Table in the dynamic cache, list nothing
        // and fail the size check below.
        Res().ClearDynamicCache();
        auto loader = std::make_shared<DynamicAssetLoader>();
        loader->SyncLoadTextAsset("Data/Table");
        ASSERT_EQ(loader->LoadedPaths().size(), 1u);
        engine::GameObject* go = engine::GameObject::Create("Window");
        // The component shares ownership with the test, which can therefore inspect the loader
        // after the object is gone.
        go->AddComponent<DynamicAssetLoaderComponent>()->Set(loader);
        if (quit) {
            engine::Application::Quit();
            // The quit is checked after one more frame has run.
            Frames(1);
            ASSERT_TRUE(theEngine->HasQuit());
            EXPECT_EQ(loader->LoadedPaths().size(), 1u);
        } else {
            engine::Destroy(go);
            // No frame is run in between: the release happens within Destroy. The loader is
            // emptied but not disposed, so it can still be used.
            EXPECT_TRUE(loader->LoadedPaths().empty());
            EXPECT_FALSE(loader->IsDisposed());
        }
    }
}

}  // namespace
}  // namespace res_test
