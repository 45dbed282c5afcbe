// The bundle manager and loader: names, merged asynchronous requests, dependencies first, reference counts,
// releasing, sweeps, and the sound handling of unlisted names, missing assets and missing dependencies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/bundle/ABPakUtil.h"
#include "services/res/ResMgr.h"
#include "tests/services/AssetBundleTestSupport.h"

namespace bundle_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The first folder picks the rule. Texture, Audio and Skeleton paths keep their whole path as the
// bundle name, Anim and Prefab group by the second folder, so "Anim/hero/run" lands in
// "Anim/hero.bytes", and Material and Shader share one static bundle. The letter case of the path
// is kept at this stage.
TEST_F(BundleTest, BundleNamesFollowTheFolderRules) {
    struct Case {
        const char* path;
        const char* bundle;
    };
    for (const Case& c :
         {Case{"Texture/bg/sky", "Texture/bg/sky.bytes"}, Case{"Anim/hero/run", "Anim/hero.bytes"},
          Case{"Material/m1", "shared/staticshared.bytes"}, Case{"Prefab/UI/Main", "Prefab/UI.bytes"},
          Case{"Shader/a", "shared/staticshared.bytes"}, Case{"EffectLib/x", "shared/effectlibshared.bytes"},
          Case{"DynamicFont/x", "DynamicFont/DynamicFont.bytes"}, Case{"Audio/click", "Audio/click.bytes"},
          Case{"Skeleton/hero/idle", "Skeleton/hero/idle.bytes"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ABPakUtil::GetABPak(c.path), c.bundle);
    }
    EXPECT_TRUE(support::ErrorLines().empty());
    EXPECT_EQ(ABPakUtil::GetAssetConstPath("NoSlash"), "");

    struct Refused {
        const char* path;
        const char* error;
    };
    // "Prefab/Main" starts with a known folder but fails on its own rule, which needs a second
    // folder to name the group; that is why its message differs from that of the two paths without
    // a rule.
    for (const Refused& r :
         {Refused{"Foo/x", "[ABPakUtil]GetABPak Error: No Pak Rule For Foo/x"},
          Refused{"NoSlash", "[ABPakUtil]GetABPak Error: No Pak Rule For NoSlash"},
          Refused{"Prefab/Main", "[ABPakUtil]GetABMultiGroupPak Error: No Second Folder In Prefab/Main"}}) {
        // ElementsAre demands exactly one line, so the log is emptied before each row.
        engine::Debug::ClearCaptured();
        EXPECT_EQ(ABPakUtil::GetABPak(r.path), "");
        EXPECT_THAT(support::ErrorLines(), ElementsAre(r.error));
    }

    // The split falls at the last slash: the front part goes through the folder rules and the
    // rest, "Main", is the asset name with its case kept.
    EXPECT_EQ(ResMgr::Instance().GetPakAndAssetName("Prefab/UI/Main"),
              std::make_pair(std::string("Prefab/UI.bytes"), std::string("Main")));
    EXPECT_EQ(ResMgr::Instance().GetABPakName("Texture/bg/sky"), "Texture/bg/sky.bytes");
    engine::Debug::ClearCaptured();
    // Without a slash the whole text is the asset name. The bundle half is not checked here.
    EXPECT_EQ(ResMgr::Instance().GetPakAndAssetName("NoSlash").second, "NoSlash");
    // The fixture's TearDown disposes the bundle manager but not this singleton, so the test does
    // it.
    ResMgr::Instance().Dispose();
}

TEST_F(BundleTest, NamesAreCheckedInLowerCase) {
    Install();
    // Seven names include module/absent.bytes, which has no file: the list follows the manifest,
    // not the folder.
    EXPECT_EQ(Mgr().m_abPakList.size(), 7u);
    EXPECT_EQ(Mgr().GetCheckABName("PREFAB/UI.BYTES"), "prefab/ui.bytes");
    EXPECT_TRUE(support::ErrorLines().empty());
    const auto main = AssetBundleLoader::SyncLoadPrefab("Prefab/UI.bytes", "Main");
    ASSERT_TRUE(main);
    // The template is called "main" after the requested asset in lower case, although the stored
    // JSON names its object "Main".
    EXPECT_EQ(main->name(), "main");
    EXPECT_EQ(Count("prefab/ui.bytes"), 1);

    EXPECT_EQ(Mgr().GetCheckABName("Nope/X.bytes"), "");
    EXPECT_THAT(support::ErrorLines(), ElementsAre("[AssetBundleMgr]GetCheckABPakName Error:nope/x.bytes"));
    int calls = 0;
    // An unlisted name is refused before anything is queued, so the callback gets null inside the
    // call and no frame has to run.
    AssetBundleLoader::LoadTextAsset("nope/x.bytes", "a", [&](const auto& text) {
        EXPECT_EQ(text, nullptr);
        ++calls;
    });
    EXPECT_EQ(calls, 1);
    // Drops the lines of the two refusals above, so that the next check sees what UnloadAsset
    // alone logs.
    engine::Debug::ClearCaptured();
    Mgr().UnloadAsset("Nope/X.bytes", false);
    EXPECT_THAT(support::ErrorLines(), ElementsAre("[AssetBundleMgr]GetCheckABPakName Error:nope/x.bytes"));
}

TEST_F(BundleTest, TwoRequestsInAFrameLoadTheBundleOnceAndAreServedInOrder) {
    Install();
    std::vector<std::string> order;
    AssetBundleLoader::LoadPrefab("prefab/ui.bytes", "main",
                                  [&](const auto& t) { order.push_back(t ? t->name() : "none"); });
    AssetBundleLoader::LoadGameObject("prefab/ui.bytes", "other",
                                      [&](engine::GameObject* go) { order.push_back(go ? go->name() : "none"); });
    // No frame has run yet, so both requests still wait, in one list under the bundle's name.
    ASSERT_EQ(Mgr().loadReqDic.size(), 1u);
    EXPECT_EQ(Mgr().loadReqDic.find("prefab/ui.bytes")->second->size(), 2u);
    Frames(6);
    // A template carries the asset's name, while a copy takes the name stored in the JSON,
    // "Other", plus "(Clone)".
    EXPECT_THAT(order, ElementsAre("main", "Other(Clone)"));
    // Each asset handed out adds a reference, two here. The dependency is counted once per
    // dependent bundle, not per request, so the sky bundle stays at 1.
    EXPECT_EQ(Count("prefab/ui.bytes"), 2);
    EXPECT_EQ(Count("texture/bg/sky.bytes"), 1);
    EXPECT_EQ(Mgr().GetLoadedABsInfo().size(), 2u);
    EXPECT_TRUE(Mgr().loadReqDic.empty());
    EXPECT_TRUE(Mgr().loadDepABReqList.empty());
    EXPECT_TRUE(support::ErrorLines().empty());
}

TEST_F(BundleTest, AStaticBundleIsNeverUnloadedByCounting) {
    Install();
    ASSERT_TRUE(AssetBundleLoader::SyncLoadTextAsset("atlas/common.bytes", "icon"));
    EXPECT_EQ(Count("atlas/common.bytes"), 1);
    EXPECT_EQ(Count("shared/staticshared.bytes"), 1);
    Mgr().UnloadAsset("atlas/common.bytes", true);
    // Zero and not -1: the count was given back, but the bundle is still in the loaded table, even
    // though nobody refers to it.
    EXPECT_EQ(Count("atlas/common.bytes"), 0);
    // The sweep takes counted bundles at zero and passes over static ones. As atlas/common stays
    // loaded, it also keeps its reference on shared/staticshared, which remains at 1.
    Mgr().UnloadNullReferenceAB();
    EXPECT_EQ(Count("atlas/common.bytes"), 0);
    EXPECT_EQ(Count("shared/staticshared.bytes"), 1);
    // Everything goes at the end, the static bundles too.
    Mgr().UnloadAllLoadedAB();
    EXPECT_TRUE(Mgr().loadedABItemDic.empty());
    EXPECT_TRUE(Mgr().dependencieDic.empty());
}

TEST_F(BundleTest, TheLastReleaseOfADependentReleasesItsDependencies) {
    Install();
    // This load alone brings the sky bundle to 2, one reference from anim/hero and one from
    // prefab/ui; the direct load that follows makes it 3.
    const auto run = AssetBundleLoader::SyncLoadTextAsset("anim/hero.bytes", "run");
    ASSERT_TRUE(run);
    const auto sky = AssetBundleLoader::SyncLoadTextAsset("texture/bg/sky.bytes", "sky");
    ASSERT_TRUE(sky);
    // anim/hero needs prefab/ui and, through it, texture/bg/sky: each dependent gives one reference.
    EXPECT_EQ(Count("anim/hero.bytes"), 1);
    EXPECT_EQ(Count("prefab/ui.bytes"), 1);
    EXPECT_EQ(Count("texture/bg/sky.bytes"), 3);

    // The release cascades: anim/hero drops from 1 to 0 and is unloaded, which takes prefab/ui
    // from 1 to 0 and unloads it too. Each of them gives back its reference on sky, so 3 becomes
    // 1, the one from the direct load.
    Mgr().UnloadAsset("anim/hero.bytes", true);
    EXPECT_EQ(Count("anim/hero.bytes"), -1);
    EXPECT_EQ(Count("prefab/ui.bytes"), -1);
    EXPECT_EQ(Count("texture/bg/sky.bytes"), 1);
    EXPECT_TRUE(run->IsUnloaded());
    EXPECT_FALSE(sky->IsUnloaded());
    // With false the bundle leaves the table but the assets already handed out stay usable; with
    // true, as above for "run", they are unloaded with it.
    Mgr().UnloadAsset("texture/bg/sky.bytes", false);
    EXPECT_TRUE(Mgr().loadedABItemDic.empty());
    EXPECT_FALSE(sky->IsUnloaded());
}

TEST_F(BundleTest, AMissingAssetIsLoggedAndAddsNoReference) {
    Install();
    EXPECT_EQ(AssetBundleLoader::SyncLoadTextAsset("texture/bg/sky.bytes", "cloud"), nullptr);
    EXPECT_THAT(support::ErrorLines(),
                ElementsAre("[AssetBundleLoader]Loaded Asset Is Null:texture/bg/sky.bytes->cloud"));
    // Zero means the bundle itself was loaded and stays in the table; a bundle that is not loaded
    // would give -1.
    EXPECT_EQ(Count("texture/bg/sky.bytes"), 0);
    int calls = 0;
    AssetBundleLoader::LoadTexture("texture/bg/sky.bytes", "cloud", [&](const auto& t) {
        EXPECT_EQ(t, nullptr);
        ++calls;
    });
    Frames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Count("texture/bg/sky.bytes"), 0);
    // Nothing was handed out, so no release will ever come for this bundle; the sweep is what
    // removes it.
    Mgr().UnloadNullReferenceAB();
    EXPECT_TRUE(Mgr().loadedABItemDic.empty());
}

TEST_F(BundleTest, RequestsDroppedOnAMissingDependencyEachGetNone) {
    Install();
    std::vector<bool> delivered;
    // Both requests wait on the same bundle, and each must be answered when the load is given up,
    // or its caller would wait forever.
    for (int i = 0; i < 2; ++i)
        AssetBundleLoader::LoadTextAsset("module/ghost.bytes", "a",
                                         [&](const auto& t) { delivered.push_back(t != nullptr); });
    Frames(5);
    EXPECT_THAT(delivered, ElementsAre(false, false));
    EXPECT_TRUE(Mgr().loadReqDic.empty());
    EXPECT_TRUE(Mgr().loadDepABReqList.empty());
    // The line is searched for instead of matching the whole log, so other lines written on the
    // way do not fail the test.
    const auto errors = support::ErrorLines();
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "[AssetBundleLoader]OnGetAssetBundle Error: Dependency Incomplete module/ghost.bytes"),
              errors.end());
    EXPECT_EQ(AssetBundleLoader::SyncLoadTextAsset("module/ghost.bytes", "a"), nullptr);
    EXPECT_EQ(support::ErrorLines().back(), "[AssetBundleLoader]SyncGetAssetBundle Error: module/ghost.bytes");
}

TEST_F(BundleTest, ASynchronousRequestIsServedInsideTheCall) {
    Install();
    std::shared_ptr<const engine::TextAsset> got;
    // The last argument asks for synchronous loading: the bundle, its dependencies and the
    // callback are all done before the call returns.
    AssetBundleLoader::LoadTextAsset(
        "anim/hero.bytes", "run", [&](const auto& t) { got = t; }, true);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text(), "run");
    EXPECT_EQ(Count("anim/hero.bytes"), 1);
    // An asynchronous request for a bundle loaded already is served in a later frame.
    got = nullptr;
    AssetBundleLoader::LoadTextAsset("anim/hero.bytes", "run", [&](const auto& t) { got = t; });
    EXPECT_EQ(got, nullptr);
    Frames(3);
    EXPECT_TRUE(got);
    // Being loaded already does not make a request free: every asset delivered adds a reference
    // and needs its own release.
    EXPECT_EQ(Count("anim/hero.bytes"), 2);
}

TEST_F(BundleTest, ARequestJoiningWhileItsBundleIsServedIsServedInTheSamePass) {
    Install();
    std::vector<std::string> order;
    // The callback adds a request to the list that is being served at that moment, then throws.
    // Serving must survive both the growing list and the exception.
    AssetBundleLoader::LoadTextAsset("anim/hero.bytes", "run", [&](const auto&) {
        order.push_back("first");
        AssetBundleLoader::LoadTextAsset("anim/hero.bytes", "run",
                                         [&](const auto& t) { order.push_back(t ? "joined" : "none"); });
        throw std::runtime_error("a failing callback");
    });
    AssetBundleLoader::LoadTextAsset("anim/hero.bytes", "run", [&](const auto&) { order.push_back("second"); });
    Frames(8);
    // The joining request goes behind those already waiting, so "second" comes before "joined".
    EXPECT_THAT(order, ElementsAre("first", "second", "joined"));
    // The request whose callback threw still counts, which makes three references.
    EXPECT_EQ(Count("anim/hero.bytes"), 3);
    EXPECT_TRUE(Mgr().loadReqDic.empty());
    EXPECT_THAT(support::ErrorLines(), ElementsAre(HasSubstr("a failing callback")));
}

// Loads and releases issued from inside callbacks, in a seeded random order: every callback runs exactly once,
// every pass ends, and once every handed-out asset is released no counted bundle is left.
TEST_F(BundleTest, RandomRequestsFromInsideCallbacksEachCallBackOnce) {
    Install();
    // module/ghost can't load, so it yields null and never enters held. atlas/common is static and
    // the other bundles are counted.
    const std::vector<std::pair<std::string, std::string>> assets = {
        {"prefab/ui.bytes", "main"},     {"prefab/ui.bytes", "other"},   {"anim/hero.bytes", "run"},
        {"texture/bg/sky.bytes", "sky"}, {"atlas/common.bytes", "icon"}, {"module/ghost.bytes", "a"}};
    // GLIMWICK_TEST_SEED replays a printed seed.
    const char* fixed = std::getenv("GLIMWICK_TEST_SEED");
    const uint32_t seed = fixed ? static_cast<uint32_t>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::vector<int> calls;
    std::vector<std::string> held;  // one entry per reference handed out
    int issued = 0;
    // A std::function gives the lambda a name it can call from its own body.
    std::function<void(int)> issue = [&](int depth) {
        // The id and its slot are taken before the load, because a synchronous request runs its
        // callback before LoadObject returns.
        const int id = issued++;
        calls.push_back(0);
        const auto& [bundle, asset] = assets[rng() % assets.size()];
        const bool sync = rng() % 4 == 0;
        // The callback may run after issue has returned, so id, depth and the bundle name are
        // captured by value. Counting goes through calls[id], since a nested issue can reallocate
        // the vector.
        AssetBundleLoader::LoadObject(
            bundle, asset,
            [&, id, depth, bundle = bundle](const UAsset& loaded) {
                ++calls[id];
                if (loaded)
                    held.push_back(bundle);
                // Depths 0 to 3 allow each of the 12 starting requests a chain of at most four, so
                // 48 requests bound the run.
                if (depth < 3 && rng() % 2 == 0)
                    issue(depth + 1);
                // Tested after the nested issue, which may have changed held. The release can hit
                // the very bundle being served.
                if (!held.empty() && rng() % 3 == 0) {
                    const size_t at = rng() % held.size();
                    Mgr().UnloadAsset(held[at], rng() % 2 == 0);
                    held.erase(held.begin() + static_cast<std::ptrdiff_t>(at));
                }
            },
            sync);
    };
    for (int i = 0; i < 12; ++i) {
        issue(0);
        if (rng() % 2 == 0)
            Frames(1);
    }
    // Enough frames for waiting requests, and those issued from their callbacks, to finish before
    // the calls are counted.
    Frames(40);
    ASSERT_EQ(calls.size(), static_cast<size_t>(issued));
    for (int i = 0; i < issued; ++i)
        EXPECT_EQ(calls[i], 1) << "request " << i;
    EXPECT_TRUE(Mgr().loadReqDic.empty());
    EXPECT_TRUE(Mgr().loadDepABReqList.empty());
    for (const std::string& bundle : held)
        Mgr().UnloadAsset(bundle, true);
    // A bundle released while its requests were being served stays until a sweep.
    Mgr().UnloadNullReferenceAB();
    // Only static bundles may be left. If the draw picked atlas/common, it stays at 0 and
    // shared/staticshared at 1; otherwise the loop may find nothing.
    for (const auto& item : Mgr().GetLoadedABsInfo()) {
        EXPECT_TRUE(item->IsStatic) << item->abName;
        // The common atlas holds its shared dependency.
        EXPECT_EQ(item->Referenced, item->abName == "shared/staticshared.bytes" ? 1 : 0) << item->abName;
    }
}

}  // namespace
}  // namespace bundle_test
