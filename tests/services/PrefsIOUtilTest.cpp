/*
 * Exercises the folder-emptying call of IOUtil on real files in a scratch folder that SetUp makes
 * and TearDown deletes. The tests fix three rules: the contents go while the folder itself stays,
 * links are unlinked without touching what they point at, and a path that is no folder raises an
 * IOException.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runtime/Exceptions.h"
#include "services/prefs/IOUtil.h"

namespace fs = std::filesystem;

namespace {

class PrefsIOUtilTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string; afterwards it holds the name of the created folder.
        std::string pattern = (fs::temp_directory_path() / "glimwick-ioutil-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        // The error_code overload reports failure without throwing, so a failed clean-up doesn't
        // fail the test.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    static void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

    fs::path root_;
};

TEST_F(PrefsIOUtilTest, EmptiesTheFolderAndKeepsIt) {
    const fs::path target = root_ / "Data" / "Config";
    fs::create_directories(target / "sub" / "deeper");
    Touch(target / "OperationConfig.bytes");
    Touch(target / "W1234.bytes");
    Touch(target / "sub" / "a.bytes");
    Touch(target / "sub" / "deeper" / "b.bytes");

    IOUtil::DeleteTargetFolderTheAllFileAndFolder(target.string());
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_TRUE(fs::is_empty(target));

    IOUtil::DeleteTargetFolderTheAllFileAndFolder(target.string());  // already empty
    EXPECT_TRUE(fs::is_empty(target));
}

TEST_F(PrefsIOUtilTest, LinksAreRemovedNotFollowed) {
    const fs::path target = root_ / "target";
    const fs::path outside = root_ / "outside";
    fs::create_directories(target);
    fs::create_directories(outside);
    Touch(outside / "keep.txt");
    // A recursive delete that followed this link would remove keep.txt in the outside folder,
    // which the last check would catch.
    fs::create_directory_symlink(outside, target / "linkToFolder");
    fs::create_symlink(outside / "keep.txt", target / "linkToFile");

    IOUtil::DeleteTargetFolderTheAllFileAndFolder(target.string());
    EXPECT_TRUE(fs::is_empty(target));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

TEST_F(PrefsIOUtilTest, AMissingFolderIsAnError) {
    EXPECT_THROW(IOUtil::DeleteTargetFolderTheAllFileAndFolder((root_ / "missing").string()), runtime::IOException);
    // The path now exists but is a regular file, which must fail in the same way as a missing one.
    Touch(root_ / "file");
    EXPECT_THROW(IOUtil::DeleteTargetFolderTheAllFileAndFolder((root_ / "file").string()), runtime::IOException);
}

}  // namespace
