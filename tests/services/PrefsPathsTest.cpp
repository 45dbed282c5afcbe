/*
 * Starts an engine on a scratch data folder and compares the strings that PathUtil and PathConst
 * build from its options.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "services/prefs/PathConst.h"
#include "services/prefs/PathUtil.h"

namespace {

TEST(PrefsPaths, FoldersOfTheRunningEngine) {
    engine::Debug::SetConsoleOutput(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "glimwick-paths-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string dataDir = pattern;
    {
        engine::EngineOptions options;
        options.dataDir = dataDir;
        options.assetsDir = GLIMWICK_ASSETS_DIR;
        engine::Engine theEngine(options);

        // The folder name from mkdtemp has no trailing slash, so the expected text adds one;
        // callers can append a file name directly.
        EXPECT_EQ(PathUtil::RawDataPath(), dataDir + "/");
        EXPECT_EQ(PathUtil::StreamingAssetsPath(), std::string(GLIMWICK_ASSETS_DIR) + "/");
        EXPECT_EQ(PathUtil::ProjectPath(), std::string(GLIMWICK_ASSETS_DIR) + "/");
        EXPECT_EQ(PathUtil::FileProtoStreamingAssetsPath(), "file:///" + std::string(GLIMWICK_ASSETS_DIR) + "/");
        EXPECT_EQ(PathConst::ConfigDir(), dataDir + "/Data/Config/");
        EXPECT_EQ(PathConst::OperationConfigPath(), dataDir + "/Data/Config/OperationConfig.bytes");
        EXPECT_EQ(PathConst::LogDir(), dataDir + "/Log/");
        EXPECT_EQ(PathConst::WssGameConfigFilePrefix, "W");
        EXPECT_EQ(PathConst::ReceivedLog, "_Received.log");
        EXPECT_EQ(PathConst::UnhandledLog, "_Unhandled.log");
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

}  // namespace
