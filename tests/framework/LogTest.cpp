/*
 * Checks logging in two layers: the static functions that send lines to the engine's log, and the
 * manager that copies this log into files. The first group reads the engine's captured entries.
 * The second fixes the time zone and the clock, so that file names and time stamps are known text,
 * and reads the files back from disk. Init must run before lines are expected in a file, and
 * Dispose ends the copying. The last two tests cover unusable data folders and writing from
 * several threads.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MgrTestSupport.h"
#include "framework/app/AppConst.h"
#include "framework/log/LogMgr.h"
#include "framework/log/LogUtil.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Exceptions.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;

// 2024-05-17 09:41:03 UTC.
constexpr int64_t kStartMs = 1715938863000;

// A file that does not exist also reads as "", so an empty result proves nothing about existence;
// FileNames is used for that.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lists one level, folders included. The sort is needed because directory_iterator gives no
// particular order, and a missing folder makes it throw.
std::vector<std::string> FileNames(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class LogUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
    }
    // The switch and the serializer are shared by the whole process; without this, a serializer
    // that refers to a finished test's locals would stay installed.
    void TearDown() override { LogUtil::EnableLog(true, nullptr); }
};

struct LogCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*write)();
    LogType type;
    const char* text;
    bool writtenWhileOff;
};

// Info lines obey the switch; warnings and errors never look at it.
TEST_F(LogUtilTest, InfoLinesObeyTheSwitchWarningsAndErrorsAlwaysWrite) {
    // The texts also pin the formatting: {1:00} turns 7 into 07, and true is written as True.
    const LogCase cases[] = {
        {"Log", [] { LogUtil::Log("[A]info"); }, LogType::Log, "[A]info", false},
        {"LogFormat", [] { LogUtil::LogFormat("[A]{0}-{1:00}", "x", 7); }, LogType::Log, "[A]x-07", false},
        {"LogWarning", [] { LogUtil::LogWarning("[A]warn"); }, LogType::Warning, "[A]warn", true},
        {"LogWarningFormat", [] { LogUtil::LogWarningFormat("[A]{0}", 1.5); }, LogType::Warning, "[A]1.5", true},
        {"LogError", [] { LogUtil::LogError("[A]err"); }, LogType::Error, "[A]err", true},
        {"LogErrorFormat", [] { LogUtil::LogErrorFormat("[A]{0}", true); }, LogType::Error, "[A]True", true},
        {"LogError(exception)", [] { LogUtil::LogError(runtime::InvalidOperationException("boom")); }, LogType::Error,
         "InvalidOperationException: boom", true},
    };
    for (bool on : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (on ? " on" : " off"));
            LogUtil::EnableLog(on, nullptr);
            // Cleared right before the write, so the captured list holds what this one call
            // produced.
            engine::Debug::ClearCaptured();
            c.write();
            const auto captured = engine::Debug::Captured();
            if (on || c.writtenWhileOff) {
                // An assertion, because the next lines index the first entry.
                ASSERT_EQ(captured.size(), 1u);
                EXPECT_EQ(captured[0].type, c.type);
                EXPECT_EQ(captured[0].condition, c.text);
            } else {
                EXPECT_TRUE(captured.empty());
            }
        }
    }
}

TEST_F(LogUtilTest, LogObjectSerialisesOnlyWhileLoggingIsOnLogObjectWarningAlways) {
    int serialised = 0;
    auto serializer = [&](const std::any& obj) {
        ++serialised;
        // The cast throws for anything but an int, so the object has to arrive with its own type.
        return "{\"v\":" + std::to_string(std::any_cast<int>(obj)) + "}";
    };

    LogUtil::EnableLog(false, serializer);
    LogUtil::LogObject("[A]obj", 3);
    // While info logging is off the object is not even converted, which spares the cost of
    // serialising for a line nobody will see.
    EXPECT_EQ(serialised, 0);
    EXPECT_TRUE(engine::Debug::Captured().empty());
    LogUtil::LogObjectWarning("[A]obj", 4);
    EXPECT_EQ(serialised, 1);

    LogUtil::EnableLog(true, serializer);
    LogUtil::LogObject("[A]obj", 5);
    EXPECT_EQ(serialised, 2);

    const auto captured = engine::Debug::Captured();
    // Of the three calls two left an entry: the warning written while logging was off, then the
    // info line.
    ASSERT_EQ(captured.size(), 2u);
    EXPECT_EQ(captured[0].type, LogType::Warning);
    EXPECT_EQ(captured[0].condition, "[A]obj\n{\"v\":4}");
    EXPECT_EQ(captured[1].type, LogType::Log);
    EXPECT_EQ(captured[1].condition, "[A]obj\n{\"v\":5}");
}

TEST_F(LogUtilTest, WithoutSerializerTheObjectPartIsEmpty) {
    LogUtil::EnableLog(true, nullptr);
    LogUtil::LogObjectWarning("[A]obj", 1);
    // The newline between message and object is written even when there is no text to follow it.
    ASSERT_EQ(engine::Debug::CapturedLines(), std::vector<std::string>{"[A]obj\n"});
}

class LogMgrTest : public mgr_test::EngineFixture {
protected:
    void SetUp() override {
        const char* tz = getenv("TZ");
        // Copied, since the pointer from getenv need not stay valid once setenv changes the
        // variable.
        if (tz)
            savedTz = tz;
        // Kept apart from the text so that an unset variable is later unset again and not restored
        // as an empty one.
        hadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed zone; setting the variable alone need not affect
        // local time conversion.
        tzset();
        EngineFixture::SetUp();
        // Must be in place before a test calls Init, because the file names are made from the
        // start time.
        runtime::Clock::SetNowOverride(kStartMs);
        AppConst::IsDebugVersion = true;
        LogUtil::EnableLog(true, nullptr);
    }

    void TearDown() override {
        // Asking first keeps the teardown from making a manager just to dispose of it. It goes
        // before the fixture's own teardown, while the engine is still there.
        if (LogMgr::HasInstance())
            LogMgr::Instance().Dispose();
        AppConst::IsDebugVersion = true;
        LogUtil::EnableLog(true, nullptr);
        runtime::Clock::SetNowOverride(std::nullopt);
        EngineFixture::TearDown();
        if (hadTz) {
            setenv("TZ", savedTz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    std::string LogDir() const { return dataDir + "/Log/"; }
    // The time part has dots instead of colons, unlike the stamps inside the file.
    std::string Received() const { return LogDir() + "2024-05-17 09.41.03_Received.log"; }
    std::string Unhandled() const { return LogDir() + "2024-05-17 09.41.03_Unhandled.log"; }

    std::string savedTz;
    bool hadTz = false;
};

TEST_F(LogMgrTest, NotADebugVersionCreatesNothingAndDisposeTouchesNoWriter) {
    AppConst::IsDebugVersion = false;
    LogMgr& mgr = LogMgr::Instance();
    mgr.Init();
    EXPECT_FALSE(fs::exists(LogDir()));
    LogUtil::Log("[A]line");
    // No writer was opened in this mode, so Dispose has to work without one.
    mgr.Dispose();
    EXPECT_FALSE(fs::exists(LogDir()));
    EXPECT_TRUE(mgr.LogFilePath().empty());
}

TEST_F(LogMgrTest, StartEmptiesTheLogFolderAndCreatesBothFilesNamedByTheStartTime) {
    // A subfolder with a file in it shows that the emptying goes below the top level.
    fs::create_directories(LogDir() + "old");
    // The unnamed stream is closed at the end of the statement, so the old content is on disk
    // before Init runs.
    std::ofstream(LogDir() + "2020-01-01 00.00.00_Received.log") << "old run";
    std::ofstream(LogDir() + "old/nested.txt") << "old";

    LogMgr& mgr = LogMgr::Instance();
    mgr.Init();
    EXPECT_EQ(FileNames(LogDir()),
              (std::vector<std::string>{"2024-05-17 09.41.03_Received.log", "2024-05-17 09.41.03_Unhandled.log"}));
    EXPECT_EQ(mgr.LogFilePath(), Received());
    EXPECT_EQ(mgr.ExceptionLogFilePath(), Unhandled());
    EXPECT_EQ(ReadFile(Received()), "");
    EXPECT_EQ(ReadFile(Unhandled()), "");
    EXPECT_EQ(LogMgr::LogDir(), LogDir());
}

TEST_F(LogMgrTest, ReceivedEntriesCarryTimeTagAndKindAndOnlyExceptionsTheirStack) {
    LogMgr& mgr = LogMgr::Instance();
    mgr.Init();
    // Moves the clock after the files were named. Entries must show 09:41:07 while the names keep
    // 09.41.03, so each stamp is taken when its entry is written.
    runtime::Clock::SetNowOverride(kStartMs + 4000);  // 09:41:07
    // The stack is passed in all six cases but expected just for Exception. The value 7 has no
    // name in the enum: its tag stays empty and the number stands in for the kind.
    struct Case {
        LogType type;
        const char* expected;
    } cases[] = {
        {LogType::Error, "[09:41:07] [ERROR] (Error): msg"},
        {LogType::Assert, "[09:41:07] [DEBUG] (Assert): msg"},
        {LogType::Warning, "[09:41:07] [WARN] (Warning): msg"},
        {LogType::Log, "[09:41:07] [INFO] (Log): msg"},
        {LogType::Exception, "[09:41:07] [ERROR] (Exception): msg\nat A()\nat B()"},
        {static_cast<LogType>(7), "[09:41:07] [] (7): msg"},
    };
    std::string expected;
    for (const auto& c : cases) {
        mgr.OnLogCallback("msg", "at A()\nat B()", c.type);
        expected += std::string(c.expected) + "\n";
    }
    // The manager has not been disposed of yet, so an entry must already be readable on disk when
    // the callback returns.
    EXPECT_EQ(ReadFile(Received()), expected);
    EXPECT_EQ(ReadFile(Unhandled()), "");
}

TEST_F(LogMgrTest, EveryLineOfTheEngineLogReachesTheFileWarningsAlsoWhileInfoIsOff) {
    LogMgr::Instance().Init();
    LogUtil::Log("[GlobalMgr]StartUp Start");
    LogUtil::EnableLog(false, nullptr);
    // Dropped before it reaches the engine's log, so the file has no trace of it, while the
    // warning after it is written.
    LogUtil::Log("[A]dropped");
    LogUtil::LogWarning("[A]warned");
    engine::Debug::LogException(runtime::NullReferenceException("gone"), "at Frame()");
    EXPECT_EQ(ReadFile(Received()),
              "[09:41:03] [INFO] (Log): [GlobalMgr]StartUp Start\n"
              "[09:41:03] [WARN] (Warning): [A]warned\n"
              "[09:41:03] [ERROR] (Exception): NullReferenceException: gone\nat Frame()\n");
}

TEST_F(LogMgrTest, UnhandledExceptionsGoToTheirOwnFile) {
    LogMgr::Instance().Init();
    engine::Debug::RaiseUnhandledException("Something escaped", "at Somewhere()");
    // The entry has a kind of its own and leaves out the stack that was passed in.
    EXPECT_EQ(ReadFile(Unhandled()), "[09:41:03] [ERROR] (UnresolvedException): Something escaped\n");
}

TEST_F(LogMgrTest, LinesAfterDisposeAreNotWrittenAndARestartStartsAFreshFolder) {
    LogMgr& first = LogMgr::Instance();
    first.Init();
    LogUtil::Log("[A]before");
    first.Dispose();
    LogUtil::Log("[A]after");
    // Dispose has to let go of both sources, the ordinary log and the unhandled exceptions, so
    // both are tried after it.
    engine::Debug::RaiseUnhandledException("late");
    EXPECT_EQ(ReadFile(Received()), "[09:41:03] [INFO] (Log): [A]before\n");
    EXPECT_EQ(ReadFile(Unhandled()), "");

    // One minute later, so the second run's file names differ from the first's and the listing
    // below can show that the old pair was removed.
    runtime::Clock::SetNowOverride(kStartMs + 60000);
    LogMgr& second = LogMgr::Instance();
    // After Dispose, Instance() hands out another object, so a reference kept from before does not
    // lead to the new log.
    EXPECT_NE(&second, &first);
    second.Init();
    EXPECT_EQ(FileNames(LogDir()),
              (std::vector<std::string>{"2024-05-17 09.42.03_Received.log", "2024-05-17 09.42.03_Unhandled.log"}));
    LogUtil::Log("[A]again");
    EXPECT_EQ(ReadFile(LogDir() + "2024-05-17 09.42.03_Received.log"), "[09:42:03] [INFO] (Log): [A]again\n");
}

// Emptying the folder at start must never reach anything but the data folder's own "Log/": without a usable
// (absolute, non-root) data folder nothing is deleted or created and the refusal is logged.
TEST(LogMgrFolderTest, WithoutAnAbsoluteDataFolderNothingIsTouched) {
    engine::Debug::SetConsoleOutput(false);
    // Lies in the working directory, so the process id keeps test runs going on at the same time
    // apart.
    const std::string relative = "glimwick-log-relative-" + std::to_string(::getpid());
    struct Case {
        const char* name;
        std::string dataDir;  // empty: no engine
    } cases[] = {{"no engine", ""}, {"relative", relative}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<engine::Engine> theEngine;
        if (!c.dataDir.empty()) {
            engine::EngineOptions options;
            options.dataDir = c.dataDir;
            theEngine = std::make_unique<engine::Engine>(options);
            fs::create_directories(c.dataDir + "/Log");
            std::ofstream(c.dataDir + "/Log/kept.txt") << "kept";
        }
        // Done after the engine is created, so that lines from its start are not taken for the
        // manager's.
        engine::Debug::ClearCaptured();
        AppConst::IsDebugVersion = true;
        EXPECT_EQ(LogMgr::LogDir(), "");
        LogMgr::Instance().Init();
        std::vector<std::string> errors;
        for (const auto& entry : engine::Debug::Captured()) {
            if (entry.type == LogType::Error)
                errors.push_back(entry.condition);
        }
        // The message quotes the folder it refused, which is an empty pair of quotes when there is
        // no engine.
        EXPECT_EQ(errors, std::vector<std::string>{"[LogMgr]Init The data folder is not usable for log files: \"" +
                                                   c.dataDir + "\""});
        EXPECT_TRUE(LogMgr::Instance().LogFilePath().empty());
        if (!c.dataDir.empty()) {
            // The old file is still there and no log file has joined it, so the refusal came
            // before both the emptying and the creating.
            EXPECT_EQ(FileNames(c.dataDir + "/Log"), std::vector<std::string>{"kept.txt"});
        }
        // Ends this manager while its engine still exists, so that the next case calls Init on a
        // new one.
        LogMgr::Instance().Dispose();
        theEngine.reset();
        std::error_code ignored;
        // This overload reports through the error code and does not throw. In the case without an
        // engine the folder was never made, and removing nothing is no error.
        fs::remove_all(relative, ignored);
    }
}

// Entries from several threads never interleave: every line of the file is one whole entry.
TEST_F(LogMgrTest, EntriesFromManyThreadsStayWhole) {
    LogMgr::Instance().Init();
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, because the loop variable goes on changing while
        // the threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                LogUtil::LogWarningFormat("[T{0}]line {1} of a longer text", t, i);
        });
    }
    // All writers must be finished before the file is read, or the count could come out short.
    for (auto& thread : threads)
        thread.join();

    std::istringstream lines(ReadFile(Received()));
    // The clock is fixed, so one literal time stamp fits all lines. regex_match has to cover the
    // whole line, so two entries run together on one line do not pass.
    const std::regex entry(R"(\[09:41:03\] \[WARN\] \(Warning\): \[T[0-3]\]line \d+ of a longer text)");
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_TRUE(std::regex_match(line, entry)) << line;
    // 4 threads with 200 lines each make 800. The pattern finds damaged lines and the count finds
    // lost ones; the order between threads is left open.
    EXPECT_EQ(count, kThreads * kLines);
}

}  // namespace
