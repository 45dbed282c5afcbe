#include "framework/settings/Settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

std::string WriteTemp(const std::string& text) {
    char name[] = "/tmp/glimwick-settings-XXXXXX";
    int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    std::FILE* f = fdopen(fd, "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return name;
}

TEST(Settings, DefaultsFileAndEnvironmentInThatOrder) {
    Settings s;
    EXPECT_EQ(s.Get("AESKey"), "Qw7rTb3mNx8pLc2v");
    std::string error;
    const std::string path = WriteTemp(R"({"AESKey": "fromfile", "DeviceLanguage": "pt"})");
    ASSERT_TRUE(s.LoadFile(path, error)) << error;
    EXPECT_EQ(s.Get("AESKey"), "fromfile");
    setenv("GLIMWICK_AESKey", "fromenv", 1);
    s.LoadEnvironment();
    unsetenv("GLIMWICK_AESKey");
    EXPECT_EQ(s.Get("AESKey"), "fromenv");
    EXPECT_EQ(s.Get("DeviceLanguage"), "pt");
    std::remove(path.c_str());
}

TEST(Settings, BadFilesAreRefusedWithAReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"not json", "is not a JSON object"},
        {"[1,2]", "is not a JSON object"},
        {R"({"NoSuchKey": "x"})", "unknown key: NoSuchKey"},
        {R"({"AESKey": [1]})", "must be a string"},
    };
    for (const auto& c : cases) {
        Settings s;
        std::string error;
        const std::string path = WriteTemp(c.text);
        EXPECT_FALSE(s.LoadFile(path, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(s.Get("AESKey"), "Qw7rTb3mNx8pLc2v") << "a refused file changes nothing it was not yet given";
        std::remove(path.c_str());
    }
    std::string error;
    Settings s;
    EXPECT_FALSE(s.LoadFile("/nonexistent/settings.json", error));
    EXPECT_THROW(s.Get("NoSuchKey"), std::invalid_argument);
}

}  // namespace
