/*
 * Builds a small set of bundles on disk and brings up the engine and bundle manager around it.
 * SetUp starts the engine only; a test that loads anything must call Install first, which writes
 * the files and manifest and then initialises the manager from them. Tests then advance time with
 * Frames and read reference counts with Count. Manager and loader state is static and outlives a
 * test, so TearDown has to put it back.
 */
#pragma once
// A running engine whose packed-files folder holds the bundles of the platform data folder ("www/android/") with
// their manifest, the bundle manager read from them, and the loader's root; everything is disposed per test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/AppObjConst.h"
#include "framework/mgr/SingletonMono.h"
#include "platform/engine/AssetBundleWriter.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "services/bundle/ABPakConst.h"
#include "services/bundle/AssetBundleLoader.h"
#include "services/bundle/AssetBundleMgr.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace bundle_test {

struct TestBundle {
    // Used both as the key in the manifest and as the file path below Folder().
    std::string name;
    // Direct dependencies only: anim/hero lists prefab/ui, and its need for texture/bg/sky follows
    // from that bundle's own list.
    std::vector<std::string> dependencies;
    std::vector<engine::AssetBundleEntry> entries;
    bool written = true;  // false: listed in the manifest, no file
};

// Three shapes the tests rely on: the chain anim/hero, prefab/ui, texture/bg/sky; a static bundle
// resting on another static one; and module/ghost, whose dependency has no file. Adding a bundle
// changes the list size the name test expects.
inline std::vector<TestBundle> DefaultBundles() {
    return {
        {"shared/staticshared.bytes", {}, {{"assets/shader/ui/image.shader.json", R"({"name":"FairyGUI/Image"})"}}},
        {"atlas/common.bytes", {"shared/staticshared.bytes"}, {{"assets/atlas/common/icon.txt", "icon"}}},
        {"texture/bg/sky.bytes", {}, {{"assets/texture/bg/sky.txt", "sky"}}},
        {"prefab/ui.bytes",
         {"texture/bg/sky.bytes"},
         {{"assets/prefab/ui/main.prefab.json", R"({"name":"Main"})"},
          {"assets/prefab/ui/other.prefab.json", R"({"name":"Other"})"}}},
        {"anim/hero.bytes", {"prefab/ui.bytes"}, {{"assets/anim/hero/run.txt", "run"}}},
        {"module/ghost.bytes", {"module/absent.bytes"}, {{"assets/module/ghost/a.txt", "a"}}},
        {"module/absent.bytes", {}, {}, false},
    };
}

class BundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        engine::EngineOptions options;
        options.assetsDir = root.Path();
        // Must agree with Folder() and the manifest name, which both say "android".
        options.platform = engine::RuntimePlatform::Android;
        theEngine = std::make_unique<engine::Engine>(options);
        AppObjConst::EngineSingletonGo = engine::GameObject::Create(AppObjConst::EngineSingletonGoName);
        ABPakConst::Init();
    }

    void TearDown() override {
        // Tests that check only names never start the manager. When there is one, it is disposed
        // while the engine still exists.
        if (AssetBundleMgr::HasInstance())
            AssetBundleMgr::Instance().Dispose();
        theEngine.reset();
        SingletonMono<AssetBundleLoader>::IsAppQuit = false;
        engine::Debug::SetConsoleOutput(true);
    }

    // Writes the bundles and the manifest into the platform data folder, then starts the manager on them.
    void Install(const std::vector<TestBundle>& bundles = DefaultBundles()) {
        engine::AssetBundleManifest::DependencyTable table;
        std::string error;
        for (const TestBundle& bundle : bundles) {
            table.try_emplace(bundle.name, bundle.dependencies);
            if (bundle.written) {
                // ASSERT_TRUE leaves only Install, not the calling test, and requires Install to
                // return void.
                ASSERT_TRUE(engine::AssetBundleWriter::Write(Folder() + bundle.name, bundle.entries, "", error))
                    << error;
            }
        }
        ASSERT_TRUE(engine::AssetBundleWriter::WriteManifest(Folder() + "android", table, error)) << error;
        AssetBundleMgr& mgr = Mgr();
        // Static names are registered before initialisation. The spine library bundle is not in
        // the default set, so a static name need not be in the manifest.
        for (const char* name : {"atlas/common.bytes", "shared/staticshared.bytes", "shared/spinelibshared.bytes"})
            mgr.AddStaticAssetBundle(name);
        bool completed = false;
        // The flag is checked right after the call, so initialisation must finish without a frame.
        mgr.InitAssetBundle([&] { completed = true; });
        ASSERT_TRUE(completed);
        // Lines logged while starting up must not reach the exact log checks of the tests.
        engine::Debug::ClearCaptured();
    }

    std::string Folder() const { return root.Path() + "/www/android/"; }
    static AssetBundleMgr& Mgr() { return AssetBundleMgr::Instance(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            theEngine->Tick(0.02f);
    }
    // The reference count of a loaded bundle; -1 when it is not loaded.
    static int32_t Count(const std::string& name) {
        // Uses find so that asking for an unknown bundle adds no entry to the table.
        const auto it = Mgr().loadedABItemDic.find(name);
        return it == Mgr().loadedABItemDic.end() ? -1 : it->second->Referenced;
    }

    // Declared before the engine, so the folder exists first and is removed last.
    engine_test::TempFolder root;
    std::unique_ptr<engine::Engine> theEngine;
};

}  // namespace bundle_test
