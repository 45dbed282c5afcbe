/*
 * Checks how DataFolders reports its paths and which of them it creates on disk: writable folders
 * appear when asked for, while the assets folder is only named.
 */
#include "platform/engine/DataFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/engine/TempFolder.h"

namespace engine {
namespace {

TEST(DataFoldersTest, WritableFoldersAreCreatedPrivateWhenFirstAskedFor) {
    engine_test::TempFolder base;
    // The trailing slash is dropped from the reported path.
    DataFolders folders(base / "data/", "", base / "assets");
    EXPECT_FALSE(std::filesystem::exists(base / "data"));

    EXPECT_EQ(folders.PersistentDataPath(), base / "data");
    EXPECT_EQ(folders.TemporaryCachePath(), base / "data/Cache");
    struct stat st {};
    ASSERT_EQ(::stat((base / "data/Cache").c_str(), &st), 0);
    // The mask removes the file type bits, leaving permissions that admit the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(folders.StreamingAssetsPath(), base / "assets");
    EXPECT_EQ(folders.DataPath(), base / "assets");
    EXPECT_FALSE(std::filesystem::exists(base / "assets"));

    DataFolders separate(base / "data", base / "tmp/cache", base / "assets");
    EXPECT_EQ(separate.TemporaryCachePath(), base / "tmp/cache");
    EXPECT_TRUE(std::filesystem::is_directory(base / "tmp/cache"));
}

}  // namespace
}  // namespace engine
