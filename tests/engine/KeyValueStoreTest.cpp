/*
 * Most of these tests write through one store, destroy it, and open a second store on the same
 * path, so the values checked come from the disk and not from the first store's memory. Tests
 * about file permissions need an unprivileged process: they fork, run the store in the child, and
 * send the results back over a pipe as text for the parent to check. The kill test forks too, but
 * judges the child only by how it died and by the file it left behind. Log checks read the lines
 * that Debug has captured, which are cleared before each test and again inside the unprivileged
 * child.
 */
#include "platform/engine/KeyValueStore.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <cerrno>
#include <cstring>

#include "platform/engine/Debug.h"
#include "tests/engine/TempFolder.h"

namespace engine {
namespace {

// The mask drops the file type bits and keeps the permission bits, so results compare directly
// with values such as 0600. A failed stat is recorded as a test failure, and the zeroed struct
// then gives 0.
int ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so two reads of a missing file compare equal.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a child process that dropped to an unprivileged user reported, one "name=value" line each.
struct ChildReport {
    std::string skipped;  // why the child could not run, or empty
    // A name reported twice keeps its last value. The parent adds "crashed" itself when the child
    // ended badly.
    std::map<std::string, std::string> values;
    std::vector<std::string> log;  // the engine log lines the child wrote
};

// Runs `body` in a child process as the user "nobody"; `body` returns "name=value" lines. The child's engine log
// lines come back in `log`.
ChildReport RunAsNobody(const std::function<std::string()>& body) {
    ChildReport report;
    // Only root may change to another user. Tests turn a filled `skipped` into a skip, not a
    // failure.
    if (::geteuid() != 0) {
        report.skipped = "the test must run as root to drop to an unprivileged user";
        return report;
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) {
        report.skipped = "this machine has no user \"nobody\"";
        return report;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        report.skipped = "no pipe to the child";
        return report;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        report.skipped = "cannot fork";
        return report;
    }
    // The child must leave through _exit: returning would carry on with the test in a second
    // process, and exit would run handlers inherited from the parent.
    if (child == 0) {
        ::close(fds[0]);
        std::string out;
        // The order matters: changing groups needs root, so setuid comes last. Clearing the
        // supplementary groups stops root's memberships from still granting access to the files.
        // The chain stops at the first failure, so errno belongs to the call that failed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
            out = "skip=cannot drop to the user nobody: " + std::string(std::strerror(errno)) + "\n";
        } else {
            // fork copied the parent's captured lines too. Without this they would come back as if
            // the child had logged them.
            Debug::ClearCaptured();
            out = body();
            // The report is split at newlines, so a log line must not contain one, or its tail
            // would be read as a separate entry.
            for (const std::string& line : Debug::CapturedLines())
                out += "log=" + line + "\n";
        }
        // write may take fewer bytes than asked for, so the loop resumes at `done` until
        // everything is sent, and gives up on an error.
        for (size_t done = 0; done < out.size();) {
            const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    // read returns 0 only once every write end is closed, which is why the parent closes its own
    // copy first; otherwise this loop would wait forever. Reading also has to come before waitpid,
    // because a child with more output than the pipe holds would block in write and never exit.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t eq = line.find('=');
        // Only the first '=' separates, so a value may contain more of them: "log=a=b" gives the
        // name "log" and the value "a=b". A line without '=' becomes a name with an empty value.
        const std::string name = line.substr(0, eq), value = eq == std::string::npos ? "" : line.substr(eq + 1);
        if (name == "log")
            report.log.push_back(value);
        else
            report.values[name] = value;
    }
    // A child that could not drop its rights counts as skipped whatever its exit status. Otherwise
    // a death by signal or a non-zero exit is marked, so a test can tell it from a child that
    // merely reported wrong values.
    if (report.values.count("skip"))
        report.skipped = report.values["skip"];
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        report.values["crashed"] = "1";
    return report;
}

// One single line must contain all the parts, in any order; parts spread over several lines do not
// count.
bool AnyLineHas(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return std::all_of(parts.begin(), parts.end(),
                           [&](const std::string& p) { return l.find(p) != std::string::npos; });
    });
}

// Looks only at the folder itself, not below it. The folder must exist, since the directory
// iterator throws otherwise.
std::vector<std::string> AsideFiles(const std::string& folder) {
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            aside.push_back(entry.path().string());
    }
    return aside;
}

// Googletest builds a new fixture object for each test, so each one gets its own TempFolder and no
// store file is shared between tests.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        Debug::ClearCaptured();
    }
    void TearDown() override { Debug::SetConsoleOutput(true); }

    engine_test::TempFolder folder;
    // Members are initialised in declaration order, so this must stay below `folder`, which it
    // uses.
    std::string file = folder / "data/prefs.sqlite";
};

TEST_F(KeyValueStoreTest, ValuesAndTheirKindsSurviveReopening) {
    // The explicit length keeps the NUL and the "b"; built from the bare literal, the string would
    // end after "a".
    const std::string withNul("a\0b", 3);
    {
        KeyValueStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("AudioMgr_isOpenBGM", 2);
        store.SetFloat("volume", 0.1f);
        store.SetString("name", "Zoë");
        store.SetString("binary", withNul);
        store.SetInt("replaced", 1);
        // Writing another kind under an existing key must replace the old entry, not stand beside
        // it. After reopening, the text is found and the integer read falls back to -1.
        store.SetString("replaced", "now a text");
    }
    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("AudioMgr_isOpenBGM", 7), 2);
    // Compared without a tolerance: a stored float must come back exactly.
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetString("name"), "Zoë");
    EXPECT_EQ(store.GetString("binary"), withNul);
    EXPECT_EQ(store.GetString("replaced"), "now a text");
    EXPECT_EQ(store.GetInt("replaced", -1), -1);

    // A read of another kind gives the default, in every direction.
    EXPECT_EQ(store.GetString("AudioMgr_isOpenBGM", "dflt"), "dflt");
    // Not even a number is converted: the stored integer 2 reads as the default 9.5, not as 2.0.
    EXPECT_EQ(store.GetFloat("AudioMgr_isOpenBGM", 9.5f), 9.5f);
    EXPECT_EQ(store.GetInt("volume", 4), 4);
    EXPECT_EQ(store.GetInt("name", 5), 5);
    EXPECT_EQ(store.GetInt("missing", 6), 6);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_TRUE(store.HasKey("volume"));
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(KeyValueStoreTest, KeysAreDataNeverSql) {
    // Pasted into a statement, this key would close the quoted text and delete all rows, "kept"
    // included. The key deleted below would likewise turn a quoted condition into one that is true
    // for every row. Both must match nothing but themselves.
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
        // Deleting an absent key must do nothing and must not disturb "b".
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("a"));
    }
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        // "c" is set after the wipe in the same session, so the reopened store must show the wipe
        // and the write in that order: "b" gone, "c" present.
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
    // With this mask, files and folders made with the usual modes would come out as 0644 and 0755,
    // so finding 0600 and 0700 shows that the store narrows them itself. The mask belongs to the
    // whole process and is put back at the end for later tests.
    const mode_t previousMask = ::umask(022);
    {
        KeyValueStore store(nested);
        store.SetInt("k", 1);
        EXPECT_EQ(ModeOf(nested), 0600);
        // SQLite's write-ahead log holds recent values, so it needs the same mode as the main
        // file. It is checked while the store is open because SQLite normally removes it when the
        // last connection closes.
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

// SIGKILL cannot be caught, so no destructor or exit handler gets to flush anything: what the
// parent finds was handed to the system by the setters themselves. A power loss is a different
// case, since the system's file cache outlives a killed process.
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
    // Had the signal not ended the child, it would have exited normally and failed here, so the
    // reads below cannot pass thanks to an orderly shutdown.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    KeyValueStore store(file);
    // The default -1 equals no expected value, so a lost key shows up even for count_0, whose
    // value is 0.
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
        // Setting the bad file aside frees the path, so a new file can be created there and the
        // store still persists its values.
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
    // The message has to give the new name as well as the old one, or the user could not find the
    // kept file.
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
        // 200 values of 100 bytes are at least 20,000 bytes, so the file reaches well beyond the
        // stretch overwritten below.
        for (int i = 0; i < 200; ++i)
            store.SetString("key_" + std::to_string(i), std::string(100, 'v'));
        store.Save();
    }
    // Overwrite the middle of the file (past the header page) with noise.
    {
        // Opening for both reading and writing keeps the contents; a plain output open would
        // truncate the file.
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        // The noise covers bytes 4106 to 7105. The first 4096 bytes stay intact, so the file still
        // begins like a valid database and the damage lies deeper in.
        f.seekp(4096 + 10);
        const std::string noise(3000, '\xA5');
        f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    // Clears what the first store logged, so a match below can only come from opening the damaged
    // file.
    Debug::ClearCaptured();
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("key_0"));
    const auto lines = Debug::CapturedLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("is unreadable") != std::string::npos; }));
}

// A store the process can read but not write (the file belongs to another user; its folder open to all, or
// read-only as on read-only media): its values are read, the file keeps its name and contents, changes stay in
// memory with a logged error naming the cause, and the next start finds the install as it was.
TEST_F(KeyValueStoreTest, AStoreThatCannotBeWrittenIsReadAndKept) {
    for (const mode_t folderMode : {0777, 0755}) {
        // to_string prints decimal, so a failure shows 511 for 0777 and 493 for 0755.
        SCOPED_TRACE("folder mode " + std::to_string(folderMode));
        ::chmod((folder / "data").c_str(), 0700);
        // The second round must not start from the first round's file. The store creates the
        // folder again.
        std::filesystem::remove_all(folder / "data");
        {
            KeyValueStore store(file);
            store.SetInt("isNewInstall", 1);
            store.SetString("name", "Zoë");
        }
        ::chmod(folder.Path().c_str(), 0755);
        ::chmod(file.c_str(), 0644);
        ::chmod((folder / "data").c_str(), folderMode);
        const std::string before = ReadAll(file);

        // The child works on its own copy of memory, so nothing it assigns reaches the parent;
        // results travel only in the returned text.
        const ChildReport child = RunAsNobody([this] {
            KeyValueStore store(file);
            std::string out = "readOnly=" + std::to_string(store.IsReadOnly()) + "\n";
            out += "isNewInstall=" + std::to_string(store.GetInt("isNewInstall", -1)) + "\n";
            out += "name=" + store.GetString("name") + "\n";
            store.SetInt("changed", 5);
            // Changes a key that is also on disk, so the later read of 1 shows that the file kept
            // the old value.
            store.SetInt("isNewInstall", 2);
            out += "changed=" + std::to_string(store.GetInt("changed")) + "\n";
            return out;
        });
        if (!child.skipped.empty())
            GTEST_SKIP() << child.skipped;
        EXPECT_EQ(child.values.count("crashed"), 0u);
        EXPECT_EQ(child.values.at("readOnly"), "1");
        EXPECT_EQ(child.values.at("isNewInstall"), "1");
        EXPECT_EQ(child.values.at("name"), "Zoë");
        EXPECT_EQ(child.values.at("changed"), "5") << "a change stays in memory for the run";
        EXPECT_TRUE(AnyLineHas(
            child.log, {"[KeyValueStore]The preference file " + file, "cannot be written", "Permission denied"}));
        EXPECT_TRUE(AnyLineHas(child.log, {"[KeyValueStore]Cannot store a value in " + file, "Permission denied"}));
        EXPECT_FALSE(AnyLineHas(child.log, {"unreadable"}));

        EXPECT_TRUE(AsideFiles(folder / "data").empty());
        EXPECT_EQ(ReadAll(file), before);
        KeyValueStore nextStart(file);
        EXPECT_TRUE(nextStart.HasKey("isNewInstall")) << "the next start is not a new install";
        EXPECT_EQ(nextStart.GetInt("isNewInstall"), 1);
        EXPECT_EQ(nextStart.GetString("name"), "Zoë");
        EXPECT_FALSE(nextStart.HasKey("changed"));
    }
}

// A store the process cannot read at all is left in place untouched; the run goes on in memory and the log names
// the cause.
TEST_F(KeyValueStoreTest, AStoreThatCannotBeReadIsLeftUntouched) {
    {
        KeyValueStore store(file);
        store.SetInt("isNewInstall", 1);
    }
    ::chmod(folder.Path().c_str(), 0755);
    ::chmod((folder / "data").c_str(), 0777);
    ::chmod(file.c_str(), 0600);
    // Taken with the parent's rights. The child may not open the file, but the folder's 0777 mode
    // would let it rename or remove it, so finding it in place shows that the store chose to leave
    // it.
    const std::string before = ReadAll(file);

    const ChildReport child = RunAsNobody([this] {
        KeyValueStore store(file);
        store.SetInt("memory", 3);
        return "persistent=" + std::to_string(store.IsPersistent()) +
               "\nhas=" + std::to_string(store.HasKey("isNewInstall")) +
               "\nmemory=" + std::to_string(store.GetInt("memory")) + "\n";
    });
    if (!child.skipped.empty())
        GTEST_SKIP() << child.skipped;
    EXPECT_EQ(child.values.count("crashed"), 0u);
    EXPECT_EQ(child.values.at("persistent"), "0");
    // The fallback store starts empty and does not know the old key; "memory" shows that it still
    // accepts values.
    EXPECT_EQ(child.values.at("has"), "0");
    EXPECT_EQ(child.values.at("memory"), "3");
    EXPECT_TRUE(AnyLineHas(child.log, {"[KeyValueStore]Cannot open the preference file " + file, "Permission denied",
                                       "kept in memory only"}));

    EXPECT_TRUE(AsideFiles(folder / "data").empty());
    EXPECT_EQ(ReadAll(file), before);
    KeyValueStore nextStart(file);
    EXPECT_EQ(nextStart.GetInt("isNewInstall"), 1);
}

}  // namespace
}  // namespace engine
