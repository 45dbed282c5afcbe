/*
 * Runs the static `PlayerPrefs`, `Paths` and `Resources` calls against a real engine and checks
 * that they depend on one being alive. One engine is started and destroyed, then a second is
 * started on the same folders to show what was kept.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Paths.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/runtime/Exceptions.h"
#include "tests/engine/TempFolder.h"

namespace engine {
namespace {

// Keeps saved data and assets in separate folders below the same base, so two engines given these
// options share both.
EngineOptions OptionsIn(const engine_test::TempFolder& base) {
    EngineOptions options;
    options.dataDir = base / "data";
    options.assetsDir = base / "assets";
    return options;
}

TEST(ServiceFacadesTest, TheFacadesServeTheRunningEngine) {
    engine_test::TempFolder base;
    base.Write("assets/Preset/VersionMgr/AppInfo.json", "{}");
    base.Write("assets/Prefab/Board.prefab.json", R"({"name":"Board","children":[{"name":"Cell"}]})");
    {
        // Lives only in this block, so its end is what leaves the facades without an engine below.
        Engine engine(OptionsIn(base));
        PlayerPrefs::SetInt("isNewInstall", 1);
        EXPECT_EQ(Paths::PersistentDataPath(), base / "data");
        EXPECT_EQ(Paths::StreamingAssetsPath(), base / "assets");
        EXPECT_EQ(Resources::LoadText("Preset/VersionMgr/AppInfo"), "{}");
        const auto board = Resources::LoadTemplate("Prefab/Board");
        ASSERT_TRUE(board);
        EXPECT_EQ(board->name, "Board");
        EXPECT_EQ(Resources::LoadTemplate("Prefab/Board"), board);
        EXPECT_EQ(Resources::LoadTemplate("Prefab/Missing"), nullptr);
        const auto request = Resources::LoadAsync("Preset/VersionMgr/AppInfo", AssetKind::Text);
        engine.Tick(0.016f);
        engine.Tick(0.016f);
        EXPECT_TRUE(request->IsDone());
    }
    // With no engine running the call throws instead of answering false.
    EXPECT_THROW(PlayerPrefs::HasKey("isNewInstall"), runtime::InvalidOperationException);
    Engine engine(OptionsIn(base));
    // The value was set through the first engine, so it must have reached the data folder by the
    // time that engine was gone.
    EXPECT_EQ(PlayerPrefs::GetInt("isNewInstall"), 1);
}

}  // namespace
}  // namespace engine
