/*
 * Checks how command-line arguments become program options and where the default data folder lies.
 * The argument tests go through Parse, while the folder test changes the process environment and
 * puts it back at the end.
 */
#include "app/Program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

bool Parse(std::vector<const char*> args, app::ProgramOptions& options, std::string& error) {
    // Position 0 of an argument vector holds the program name, so the callers list just the real
    // arguments.
    args.insert(args.begin(), "glimwick");
    return app::ParseArguments(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(ProgramArguments, GoodLinesAreRead) {
    app::ProgramOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--data-dir", "/tmp/d", "--frames", "120", "--settings", "s.json"}, options, error));
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.settingsFile, "s.json");

    // A relative folder is made absolute against the working folder.
    app::ProgramOptions relative;
    ASSERT_TRUE(Parse({"--data-dir", "rel/./data/"}, relative, error));
    // "rel/./data/" loses both the dot step and the closing slash.
    EXPECT_EQ(relative.dataDir, (std::filesystem::current_path() / "rel/data").string());

    app::ProgramOptions none;
    ASSERT_TRUE(Parse({}, none, error));
    // -1 stands for no frame count given; 0 and negative counts are refused on the command line,
    // so they cannot be confused with it.
    EXPECT_EQ(none.frames, -1);
    EXPECT_TRUE(none.dataDir.empty());
}

TEST(ProgramArguments, BadLinesAreRefused) {
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"},       {"--frames", "0"}, {"--frames", "-3"}, {"--frames", "12x"}, {"--data-dir"},
        {"--data-dir", ""}, {"--settings"},    {"--verbose"},      {"frames", "120"},
    };
    for (const auto& args : bad) {
        app::ProgramOptions options;
        std::string error;
        EXPECT_FALSE(Parse(args, options, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(ProgramArguments, DataFolderFollowsTheEnvironment) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv calls below may invalidate the pointer from getenv.
    const std::string keepXdg = savedXdg ? savedXdg : "";
    const char* savedHome = std::getenv("HOME");
    const std::string keepHome = savedHome ? savedHome : "";
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(app::DefaultDataDir(), "/xdg/glimwick");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(app::DefaultDataDir(), "/home/player/.local/share/glimwick");
    if (savedXdg)
        setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    if (savedHome)
        setenv("HOME", keepHome.c_str(), 1);
}

}  // namespace
