// The data paths that depend on the development mode and on the platform's name.
#include <gtest/gtest.h>

#include <string>

#include "framework/app/AppConst.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "services/prefs/PathUtil.h"

namespace {

// Builds a new engine for each row, because the platform is an engine option, then sets the mode
// and compares four paths that extend one another.
TEST(PrefsPlatformPaths, DataFolderFollowsTheModeAndThePlatform) {
    engine::Debug::SetConsoleOutput(false);
    struct Case {
        engine::RuntimePlatform platform;
        bool developMode;
        // When true, the expected folder is asked of RawDataPath while that row's engine runs, and
        // the dataPath column stays unused.
        bool persistent;  // else the streaming folder, or nothing
        std::string dataPath;
        std::string platformName;
    };
    const std::string streaming = std::string(GLIMWICK_ASSETS_DIR) + "/";
    const std::vector<Case> cases = {
        {engine::RuntimePlatform::Android, true, false, streaming, "android"},
        {engine::RuntimePlatform::Android, false, true, "", "android"},
        {engine::RuntimePlatform::WindowsPlayer, false, true, "", "windows"},
        {engine::RuntimePlatform::LinuxPlayer, false, false, "", ""},
    };
    for (const Case& c : cases) {
        engine::EngineOptions options;
        options.assetsDir = GLIMWICK_ASSETS_DIR;
        options.platform = c.platform;
        engine::Engine theEngine(options);
        AppConst::IsDevelopMode = c.developMode;
        const std::string dataPath = c.persistent ? PathUtil::RawDataPath() : c.dataPath;
        EXPECT_EQ(PathUtil::DataPath(), dataPath);
        EXPECT_EQ(PathUtil::PlatformSubDataPath(), "www/" + c.platformName + "/");
        EXPECT_EQ(PathUtil::PlatformDataPath(), dataPath + "www/" + c.platformName + "/");
        EXPECT_EQ(PathUtil::FileProtoPlatformDataPath(), "file:///" + dataPath + "www/" + c.platformName + "/");
    }
    // Both settings are static and outlive the engines of the loop, so they are set back to true
    // for tests that run later in the same process.
    AppConst::IsDevelopMode = true;
    engine::Debug::SetConsoleOutput(true);
}

}  // namespace
