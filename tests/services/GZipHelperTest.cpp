// Zip packing and unpacking on real archives in a temporary folder, including hostile archives.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "services/codec/GZipHelper.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine_test::TempFolder;

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, not
// an error.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file below `folder` with its content, by "/"-separated path.
std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // Throws if the folder does not exist, so a caller that expects an empty result also requires
    // the folder to be there.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        // Folders get a marker instead of content, so that empty ones show up in a comparison too.
        files[name] = entry.is_directory() ? "<dir>" : Read(entry.path());
    }
    return files;
}

struct RawEntry {
    std::string name;
    std::string data;
    bool symlink = false;
};

// An archive written entry by entry, names exactly as given.
void WriteArchive(const std::string& file, const std::vector<RawEntry>& entries, const char* password = nullptr) {
    // The function returns void because the ASSERT macros leave it with a plain return.
    int error = 0;
    // Truncating matters where a test writes several archives to one path: entries of the previous
    // one must not remain.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const RawEntry& entry : entries) {
        // libzip does not copy this buffer and reads it only in zip_close, so the entries have to
        // stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << entry.name;
        if (entry.symlink) {
            // For entries marked as Unix, the upper 16 bits of the attributes hold the file mode.
            // S_IFLNK there makes the entry a symbolic link, and its data is the link's target.
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
        if (password) {
            ASSERT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, password), 0);
        }
    }
    ASSERT_EQ(zip_close(archive), 0);
}

struct ListedEntry {
    std::string name;
    time_t mtime;
    zip_uint16_t method;
};

std::vector<ListedEntry> List(const std::string& file) {
    std::vector<ListedEntry> out;
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    // An archive that cannot be opened gives an empty list, which then fails the caller's
    // comparison.
    if (!archive)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        // The name belongs to the archive, so it is copied into a string before zip_discard frees
        // it. Discarding closes the archive without writing.
        out.push_back({stat.name, stat.mtime, stat.comp_method});
    }
    zip_discard(archive);
    return out;
}

class GZipHelperTest : public ::testing::Test {
protected:
    // Error lines from earlier tests would otherwise count in this one.
    void SetUp() override { engine::Debug::ClearCaptured(); }
    TempFolder temp;
};

TEST_F(GZipHelperTest, ZipAllThenUnZipKeepsTheTreeWithUtf8NamesAndLeavesOutMetaFiles) {
    // The fixed seed gives the same bytes on each run. They include zero bytes and hardly
    // compress, so a text-based copy or a fallback to plain storage would be noticed.
    std::mt19937 random(7);
    std::string binary(10000, '\0');
    for (char& c : binary)
        c = static_cast<char>(random());
    temp.Write("src/b.txt", "plain");
    temp.Write("src/b.txt.meta", "editor data");
    temp.Write("src/名前/файл.txt", "unicode");
    temp.Write("src/sub/deep/x.bin", binary);
    fs::create_directories(temp / "src/empty");

    // Taken before packing, as a lower bound for the times stored in the archive.
    const time_t before = std::time(nullptr);
    ASSERT_TRUE(GZipHelper::ZipAll(temp / "src", temp / "out.zip"));
    const auto listed = List(temp / "out.zip");
    std::vector<std::string> names;
    for (const auto& entry : listed)
        names.push_back(entry.name);
    // Entries come in sorted order, each folder ahead of its content and ending in a slash. The
    // names begin with the packed folder's own name, the empty folder has an entry, and the .meta
    // file is absent.
    EXPECT_EQ(names, (std::vector<std::string>{"src/", "src/b.txt", "src/empty/", "src/sub/", "src/sub/deep/",
                                               "src/sub/deep/x.bin", "src/名前/", "src/名前/файл.txt"}));
    for (const auto& entry : listed) {
        if (entry.name.back() == '/')
            continue;
        EXPECT_EQ(entry.method, ZIP_CM_DEFLATE) << entry.name;
        // Zip times are rounded down to even seconds: packing at second 101 stores 100, and adding
        // 2 makes it pass against 101.
        EXPECT_GE(entry.mtime + 2, before) << entry.name;  // dated now, at the archive's two-second grain
    }

    ASSERT_TRUE(GZipHelper::UnZip(temp / "out.zip", temp / "dst"));
    // The tree appears under dst/src, because the archive's names carry the top folder.
    EXPECT_EQ(Tree(temp / "dst"), (std::map<std::string, std::string>{{"src", "<dir>"},
                                                                      {"src/b.txt", "plain"},
                                                                      {"src/empty", "<dir>"},
                                                                      {"src/sub", "<dir>"},
                                                                      {"src/sub/deep", "<dir>"},
                                                                      {"src/sub/deep/x.bin", binary},
                                                                      {"src/名前", "<dir>"},
                                                                      {"src/名前/файл.txt", "unicode"}}));
    // Unpacking again replaces what is there.
    temp.Write("dst/src/b.txt", "changed since");
    ASSERT_TRUE(GZipHelper::UnZip(temp / "out.zip", temp / "dst"));
    EXPECT_EQ(Read(temp / "dst/src/b.txt"), "plain");
}

TEST_F(GZipHelperTest, ZipAllOfAMissingFolderFails) {
    EXPECT_FALSE(GZipHelper::ZipAll(temp / "none", temp / "out.zip"));
    // A failed call must not leave an archive behind.
    EXPECT_FALSE(fs::exists(temp / "out.zip"));
}

TEST_F(GZipHelperTest, APasswordArchiveOpensOnlyWithItsPassword) {
    // Whether AES is available depends on how libzip was built, and without it the archive could
    // not even be written.
    if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        GTEST_SKIP() << "libzip was built without AES";
    WriteArchive(temp / "locked.zip", {{"dir/", ""}, {"dir/secret.txt", "the secret"}}, "pass word");

    // Without a password and with a wrong one the call fails, and at least one error is logged.
    EXPECT_FALSE(GZipHelper::UnZip(temp / "locked.zip", temp / "none"));
    EXPECT_FALSE(GZipHelper::UnZip(temp / "locked.zip", temp / "wrong", "other"));
    EXPECT_FALSE(support::ErrorLines().empty());
    ASSERT_TRUE(GZipHelper::UnZip(temp / "locked.zip", temp / "open", "pass word"));
    EXPECT_EQ(Read(temp / "open/dir/secret.txt"), "the secret");
}

TEST_F(GZipHelperTest, HostileArchivesAreRefusedAndWriteNothing) {
    struct Case {
        const char* what;
        RawEntry entry;
    };
    // The names lead out of the target folder in different ways. "a/../../x" starts inside it but
    // resolves to "../x", while the backslash and drive forms are ordinary file names on Unix and
    // are refused all the same. The absolute path points into the temporary folder, so a file
    // written there would show in the comparison below.
    const std::vector<Case> cases = {
        {"parent", {"../x", "escaped"}},
        {"absolute", {temp / "abs", "escaped"}},
        {"absolute short", {"/abs", "escaped"}},
        {"through a folder", {"a/../../x", "escaped"}},
        {"backslash parent", {"..\\x", "escaped"}},
        {"drive", {"C:\\x", "escaped"}},
        {"symbolic link", {"link", "../outside", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Debug::ClearCaptured();
        const std::string dst = temp / "dst";
        const std::string zip = temp / "hostile.zip";
        // The bad entry sits between two good ones, so an empty target shows that the entry before
        // it was not left behind either.
        WriteArchive(zip, {{"first.txt", "harmless"}, c.entry, {"last.txt", "harmless"}});
        EXPECT_FALSE(GZipHelper::UnZip(zip, dst));
        EXPECT_TRUE(Tree(dst).empty());
        // Compares the whole temporary folder, since "../x" would land beside dst and not in it.
        // The folder dst itself exists even after a refusal.
        EXPECT_EQ(Tree(temp.Path()),
                  (std::map<std::string, std::string>{{"dst", "<dir>"}, {"hostile.zip", Read(zip)}}));
        // One refused archive gives exactly one error line, and the line names the archive.
        ASSERT_EQ(support::ErrorLines().size(), 1u);
        EXPECT_NE(support::ErrorLines()[0].find("[GZipHelper]UnZip " + zip + " Failed: "), std::string::npos);
        // Removed so that the next case starts without a target folder.
        fs::remove_all(dst);
    }
}

TEST_F(GZipHelperTest, ALinkAlreadyInTheFolderIsNotFollowedOutOfIt) {
    fs::create_directories(temp / "dst");
    fs::create_directories(temp / "elsewhere");
    // The entry name "out/y.txt" stays within dst as text, and only the link on disk leads
    // elsewhere. Checking names alone would therefore not be enough to refuse it.
    fs::create_directory_symlink(temp / "elsewhere", temp / "dst/out");
    WriteArchive(temp / "a.zip", {{"out/y.txt", "escaped"}});
    EXPECT_FALSE(GZipHelper::UnZip(temp / "a.zip", temp / "dst"));
    EXPECT_TRUE(Tree(temp / "elsewhere").empty());
}

TEST_F(GZipHelperTest, UnreadableArchivesFailWithALoggedError) {
    temp.Write("garbage.zip", "not an archive at all");
    EXPECT_FALSE(GZipHelper::UnZip(temp / "missing.zip", temp / "dst"));
    EXPECT_FALSE(GZipHelper::UnZip(temp / "garbage.zip", temp / "dst"));
    // One line for each of the two failures.
    EXPECT_EQ(support::ErrorLines().size(), 2u);
}

TEST_F(GZipHelperTest, AStopRequestEndsTheUnpackingBetweenChunks) {
    WriteArchive(temp / "a.zip", {{"big.bin", std::string(100000, 'x')}});
    std::stop_source stop;
    // Requested before the call, so the outcome does not depend on timing between threads.
    stop.request_stop();
    EXPECT_FALSE(GZipHelper::UnZip(temp / "a.zip", temp / "dst", stop.get_token()));
    EXPECT_TRUE(support::CapturedContains("Failed: stopped"));
}

}  // namespace
