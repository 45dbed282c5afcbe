#include "platform/engine/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/engine/Debug.h"
#include "tests/engine/TempFolder.h"

namespace engine {
namespace {

int ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        Debug::ClearCaptured();
    }
    void TearDown() override { Debug::SetConsoleOutput(true); }

    engine_test::TempFolder folder;
    std::string file = folder / "data/prefs.sqlite";
};

TEST_F(KeyValueStoreTest, ValuesAndTheirKindsSurviveReopening) {
    const std::string withNul("a\0b", 3);
    {
        KeyValueStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("AudioMgr_isOpenBGM", 2);
        store.SetFloat("volume", 0.1f);
        store.SetString("name", "Zoë");
        store.SetString("binary", withNul);
        store.SetInt("replaced", 1);
        store.SetString("replaced", "now a text");
    }
    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("AudioMgr_isOpenBGM", 7), 2);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetString("name"), "Zoë");
    EXPECT_EQ(store.GetString("binary"), withNul);
    EXPECT_EQ(store.GetString("replaced"), "now a text");
    EXPECT_EQ(store.GetInt("replaced", -1), -1);

    // A read of another kind gives the default, in every direction.
    EXPECT_EQ(store.GetString("AudioMgr_isOpenBGM", "dflt"), "dflt");
    EXPECT_EQ(store.GetFloat("AudioMgr_isOpenBGM", 9.5f), 9.5f);
    EXPECT_EQ(store.GetInt("volume", 4), 4);
    EXPECT_EQ(store.GetInt("name", 5), 5);
    EXPECT_EQ(store.GetInt("missing", 6), 6);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_TRUE(store.HasKey("volume"));
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(KeyValueStoreTest, KeysAreDataNeverSql) {
    const std::string hostile = "x'); DELETE FROM prefs; --";
    {
        KeyValueStore store(file);
        store.SetInt("kept", 1);
        store.SetString(hostile, "v");
        store.DeleteKey("' OR '1'='1");
    }
    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_EQ(store.GetString(hostile), "v");
}

TEST_F(KeyValueStoreTest, DeletionsAreWrittenThrough) {
    {
        KeyValueStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.DeleteKey("a");
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("a"));
    }
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        store.SetInt("c", 3);
        store.Save();
    }
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

TEST_F(KeyValueStoreTest, FileAndCreatedFoldersArePrivate) {
    const std::string nested = folder / "one/two/prefs.sqlite";
    const mode_t previousMask = ::umask(022);
    {
        KeyValueStore store(nested);
        store.SetInt("k", 1);
        EXPECT_EQ(ModeOf(nested), 0600);
        if (std::filesystem::exists(nested + "-wal")) {
            EXPECT_EQ(ModeOf(nested + "-wal"), 0600);
        }
    }
    EXPECT_EQ(ModeOf(folder / "one"), 0700);
    EXPECT_EQ(ModeOf(folder / "one/two"), 0700);

    // A file left readable by others is narrowed when opened.
    ::chmod(nested.c_str(), 0644);
    KeyValueStore reopened(nested);
    EXPECT_EQ(ModeOf(nested), 0600);
    ::umask(previousMask);
}

TEST_F(KeyValueStoreTest, EverySetSurvivesTheProcessBeingKilled) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Debug::SetConsoleOutput(false);
        auto* store = new KeyValueStore(file);  // never closed: the kill comes first
        for (int i = 0; i < 50; ++i)
            store->SetInt("count_" + std::to_string(i), i);
        store->SetFloat("f", 2.5f);
        store->SetString("last", "written just before the kill");
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    KeyValueStore store(file);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(store.GetInt("count_" + std::to_string(i), -1), i);
    EXPECT_EQ(store.GetFloat("f"), 2.5f);
    EXPECT_EQ(store.GetString("last"), "written just before the kill");
}

TEST_F(KeyValueStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string garbage = "this is not a preference store, but it is the user's file";
    folder.Write("data/prefs.sqlite", garbage);

    {
        KeyValueStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("anything"));
        store.SetInt("fresh", 1);
    }
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "data")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite.corrupt-"))
            aside.push_back(entry.path().string());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), garbage);

    const auto lines = Debug::CapturedLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.starts_with("[KeyValueStore]The preference file " + file + " is unreadable") &&
               l.find(aside[0]) != std::string::npos;
    }));

    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
}

TEST_F(KeyValueStoreTest, AStoreWithADamagedPageIsKeptAside) {
    {
        KeyValueStore store(file);
        for (int i = 0; i < 200; ++i)
            store.SetString("key_" + std::to_string(i), std::string(100, 'v'));
        store.Save();
    }
    // Overwrite the middle of the file (past the header page) with noise.
    {
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(4096 + 10);
        const std::string noise(3000, '\xA5');
        f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    Debug::ClearCaptured();
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("key_0"));
    const auto lines = Debug::CapturedLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("is unreadable") != std::string::npos; }));
}

}  // namespace
}  // namespace engine
