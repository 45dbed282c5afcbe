// The text formats of the update: versions, file lists, sizes, progress and the download check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/hotupdate/DownloadCheck.h"
#include "services/hotupdate/VersionUpdateMgr.h"
#include "tests/engine/TempFolder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reduces the entries to their abName in list order, so one ElementsAre check covers membership,
// order and the absence of extras.
std::vector<std::string> Names(const std::vector<FileUpdateData>& datas) {
    std::vector<std::string> names;
    for (const auto& d : datas)
        names.push_back(d.abName);
    return names;
}

TEST(VersionUpdateLists, VersionTexts) {
    // The version is the text between the first and second '=', trimmed and split at the dots.
    // "v=2.0.4=x" gives 2, 0, 4, while a text without '=' gives no parts at all.
    EXPECT_THAT(VersionUpdateMgr::GetVersionData("  version=1.0.7\r\n"), ElementsAre("1", "0", "7"));
    EXPECT_THAT(VersionUpdateMgr::GetVersionData("v=2.0.4=x"), ElementsAre("2", "0", "4"));
    EXPECT_THAT(VersionUpdateMgr::GetVersionData("1.0.7"), IsEmpty());
    EXPECT_THAT(VersionUpdateMgr::GetVersionData("v=3"), ElementsAre("3"));
}

TEST(VersionUpdateLists, TheUpdateListKeepsServerOrderAndComparesTextsExactly) {
    // The stray "\r" and the blanks around 30 are tolerated. The empty line and the three names
    // that are absolute or climb with "..", with either slash, drop out without an error.
    const std::vector<std::string> server = {
        "a.bytes=AAAA=10\r", "b.bytes=bbbb=20", "c.bytes=cccc= 30 ",      "",
        "../up.bytes=x=1",   "/abs.bytes=x=1",  "ui/..\\..\\w.bytes=x=1", "same.bytes=ssss=5",
    };
    // a.bytes differs only in the case of its digest and still counts as changed. b.bytes is
    // listed twice and its second entry matches the server, so it needs no download. gone.bytes
    // exists only locally and adds nothing.
    const std::vector<std::string> local = {"a.bytes=aaaa=10", "b.bytes=old=20", "b.bytes=bbbb=20", "same.bytes=ssss=5",
                                            "gone.bytes=g=1"};
    // Starts non-empty so that the check below proves a successful call clears the text.
    std::string error = "before";
    const auto datas = VersionUpdateMgr::GetUpdateFileDatas("http://h/p/", "/d/www/android/", server, local, &error);
    EXPECT_EQ(error, "");
    EXPECT_THAT(Names(datas), ElementsAre("a.bytes", "c.bytes"));
    ASSERT_EQ(datas.size(), 2u);
    EXPECT_EQ(datas[0].md5, "AAAA");
    EXPECT_EQ(datas[0].length, 10);
    EXPECT_EQ(datas[1].length, 30);
    EXPECT_EQ(datas[1].downServUrl, "http://h/p/");
    EXPECT_EQ(datas[1].saveLoaclPath, "/d/www/android/");
}

TEST(VersionUpdateLists, ABadLineRefusesTheWholeList) {
    // A size with a unit, a missing size, a negative one, and one beyond the 32-bit range.
    for (const std::string bad : {"x.bytes=abc=12kb", "x.bytes=abc", "x.bytes=abc=-1", "x.bytes=abc=99999999999"}) {
        SCOPED_TRACE(bad);
        std::string error;
        // The valid line a=b=1 stands first, so an empty result shows that entries parsed before
        // the bad one are dropped too.
        EXPECT_THAT(VersionUpdateMgr::GetUpdateFileDatas("u", "p", {"a=b=1", bad}, {}, &error), IsEmpty());
        EXPECT_NE(error, "");
    }
}

TEST(VersionUpdateLists, SizesAndProgress) {
    // The unit changes exactly at 1024 and 1048576, and fractions are cut, not rounded: 1536 /
    // 1024 is 1.5 and shows as 1K.
    const std::vector<std::pair<int64_t, std::string>> sizes = {
        {0, "0B"},    {1023, "1023B"},    {1024, "1K"},    {1536, "1K"},
        {2047, "1K"}, {1048575, "1023K"}, {1048576, "1M"}, {5 * 1048576 + 1, "5M"}};
    for (const auto& [size, text] : sizes)
        EXPECT_EQ(VersionUpdateMgr::GetFileSizeInfo(size), text) << size;
    // The index counts from 0. The values fit 10 + 79 * (index + 1) / count with the fraction
    // dropped: 10 + 79 / 3 is 36, and the last file reaches 89.
    EXPECT_EQ(VersionUpdateMgr::DownloadProgress(0, 3), 36);
    EXPECT_EQ(VersionUpdateMgr::DownloadProgress(1, 3), 62);
    EXPECT_EQ(VersionUpdateMgr::DownloadProgress(2, 3), 89);
    EXPECT_EQ(VersionUpdateMgr::DownloadProgress(0, 1), 89);
}

TEST(DownloadCheckTest, SizeAndDigestInEitherCase) {
    const std::string md5 = DownloadCheck::Md5Hex("abc");
    EXPECT_EQ(md5, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(DownloadCheck::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(DownloadCheck::Mismatch("abc", 3, md5), "");
    EXPECT_EQ(DownloadCheck::Mismatch("abc", 3, "900150983CD24FB0D6963F7D28E17F72"), "");
    // An empty result means a match. Here the digest is right, so the size alone has to cause the
    // refusal.
    EXPECT_EQ(DownloadCheck::Mismatch("abc", 4, md5), "received 3 bytes, listed 4");
    EXPECT_NE(DownloadCheck::Mismatch("abd", 3, md5), "");
}

TEST(DownloadCheckTest, ReplacingKeepsTheOldFileWhenTheWriteFails) {
    engine_test::TempFolder folder;
    folder.Write("a/file.bytes", "old");
    EXPECT_EQ(DownloadCheck::WriteReplacing(folder / "a/file.bytes", "new"), "");
    std::ifstream in(folder / "a/file.bytes");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "new");
    // Neither b nor b/c exists yet, so the call has to create the missing parent folders.
    EXPECT_EQ(DownloadCheck::WriteReplacing(folder / "b/c/new.bytes", "x"), "");
    EXPECT_TRUE(std::filesystem::exists(folder / "b/c/new.bytes"));
    // A folder in the way of the target: the rename fails and the folder stays.
    std::filesystem::create_directories(folder / "dir.bytes/inner");
    EXPECT_NE(DownloadCheck::WriteReplacing(folder / "dir.bytes", "x"), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "dir.bytes/inner"));
    // The new content goes to the target name plus ".download" first, and a failed rename must not
    // leave that file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "dir.bytes.download"));
}

}  // namespace
