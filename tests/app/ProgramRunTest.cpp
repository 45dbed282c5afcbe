// The built program, run as a user runs it: what it refuses at start and where it keeps its files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/TempFolder.h"

namespace {

struct ProgramResult {
    int status = -1;     // the exit status, or -1 when the program did not exit by itself
    std::string output;  // standard output and error together
};

// Runs the program with `args` in the working folder `cwd`, standard input empty, with the extra environment
// variables `env` ("NAME=value").
ProgramResult RunProgram(const std::vector<std::string>& args, const std::string& cwd,
                         const std::vector<std::string>& env = {}) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        const int devNull = ::open("/dev/null", O_RDONLY);
        ::dup2(devNull, 0);
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(127);
        for (const std::string& variable : env)
            ::putenv(const_cast<char*>(variable.c_str()));
        std::vector<char*> argv{const_cast<char*>(GLIMWICK_PROGRAM)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(GLIMWICK_PROGRAM, argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    ProgramResult run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A setting of the wrong kind or length stops the program at start with status 2 and a message naming the key,
// never showing the value.
TEST(ProgramRun, RefusedSettingsExitWithStatusTwoNamingTheKeyNotTheValue) {
    const struct {
        const char* name;
        const char* file;  // settings file contents, or null for none
        const char* env;   // extra environment variable, or null
        const char* key;
        const char* secret;  // the refused value, which must not be shown
    } cases[] = {
        {"key of the wrong kind", R"({"AESKey": 987654321})", nullptr, "AESKey", "987654321"},
        {"key of the wrong length", R"({"AESKey": "SecretSecretSecretX"})", nullptr, "AESKey", "SecretSecret"},
        {"vector of the wrong length", R"({"AESIVector": "ShortSecret"})", nullptr, "AESIVector", "ShortSecret"},
        {"key of the wrong length in the environment", nullptr, "GLIMWICK_AESKey=EnvSecretTooLong!!", "AESKey",
         "EnvSecret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine_test::TempFolder folder;
        std::vector<std::string> args{"--data-dir", folder / "data", "--frames", "5"};
        if (c.file) {
            folder.Write("settings.json", c.file);
            args.push_back("--settings");
            args.push_back(folder / "settings.json");
        }
        std::vector<std::string> env;
        if (c.env)
            env.push_back(c.env);
        const ProgramResult run = RunProgram(args, folder.Path(), env);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.key), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(c.secret), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(folder / "data/prefs.sqlite")) << "refused before the engine starts";
    }
}

// A relative data folder is made absolute at start: the program says which folder it uses, and its store and its
// log files are both in it.
TEST(ProgramRun, ARelativeDataFolderGetsItsLogFiles) {
    engine_test::TempFolder folder;
    const ProgramResult run = RunProgram({"--data-dir", "rel/data", "--frames", "10"}, folder.Path());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string absolute = folder / "rel/data";
    EXPECT_NE(run.output.find("[glimwick]Start data folder: " + absolute + "\n"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(absolute + "/prefs.sqlite"));
    std::vector<std::string> logs;
    if (std::filesystem::is_directory(absolute + "/Log")) {
        for (const auto& entry : std::filesystem::directory_iterator(absolute + "/Log"))
            logs.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(logs.size(), 2u) << run.output;
    EXPECT_EQ(run.output.find("not usable for log files"), std::string::npos) << run.output;
}

}  // namespace
