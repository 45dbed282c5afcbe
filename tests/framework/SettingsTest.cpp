/*
 * Checks how settings are layered and guarded: built-in defaults are replaced by a JSON file, and
 * that in turn by environment variables. A load from either source is all or nothing; on refusal
 * it returns false, fills in a reason and leaves the earlier values standing. Set applies the same
 * kind of check to a single value but throws instead.
 */
#include "framework/settings/Settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Returns the path of a new file holding the text; the caller removes it. The name is a local
// array because mkstemp writes the unique suffix into it, and fclose also closes the descriptor
// that fdopen took over.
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
    EXPECT_EQ(s.Get("AESKey"), "Qw7iRa3sTo0mRx1f");
    std::string error;
    const std::string path = WriteTemp(R"({"AESKey": "fromfile-16bytes", "DeviceLanguage": "pt"})");
    ASSERT_TRUE(s.LoadFile(path, error)) << error;
    EXPECT_EQ(s.Get("AESKey"), "fromfile-16bytes");
    setenv("GLIMWICK_AESKey", "fromenv-is-24-bytes-long", 1);
    EXPECT_TRUE(s.LoadEnvironment(error)) << error;
    // The environment belongs to the whole process, so a variable left set would reach
    // LoadEnvironment in other tests.
    unsetenv("GLIMWICK_AESKey");
    EXPECT_EQ(s.Get("AESKey"), "fromenv-is-24-bytes-long");
    // The environment named only the key, so the language from the file survives.
    EXPECT_EQ(s.Get("DeviceLanguage"), "pt");
    std::remove(path.c_str());
}

TEST(Settings, BadFilesAreRefusedWithAReason) {
    // The 16-digit number would have a valid length as text, so that case proves the type is
    // checked too. The length cases sit just outside the limits: 15 and 33 bytes for the key, 17
    // for the vector.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"not json", "is not a JSON object"},
        {"[1,2]", "is not a JSON object"},
        {R"({"NoSuchKey": "x"})", "unknown key: NoSuchKey"},
        {R"({"AESKey": [1]})", "must be a string"},
        {R"({"AESKey": 1234567890123456})", "the value of AESKey must be a string"},
        {R"({"DeviceLanguage": true})", "the value of DeviceLanguage must be a string"},
        {R"({"AESKey": "fifteen-bytes!!"})", "AESKey must be 16, 24 or 32 bytes long"},
        {R"({"AESKey": "thirty-three-bytes-long-secret-k!"})", "AESKey must be 16, 24 or 32 bytes long"},
        {R"({"AESIVector": "seventeen-bytes!!"})", "AESIVector must be 16 bytes long"},
        // Nothing of a refused file is applied, not even the members before the refused one.
        {R"({"AESIVector": "aaaaaaaaaaaaaaaa", "AESKey": "short"})", "AESKey must be"},
    };
    for (const auto& c : cases) {
        // Each case starts from the defaults, so nothing can carry over from the one before.
        Settings s;
        std::string error;
        const std::string path = WriteTemp(c.text);
        EXPECT_FALSE(s.LoadFile(path, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(s.Get("AESKey"), "Qw7iRa3sTo0mRx1f") << "a refused file changes nothing";
        EXPECT_EQ(s.Get("AESIVector"), "Hd4sWq9zRk1yVf6g") << "a refused file changes nothing";
        EXPECT_EQ(error.find("fifteen"), std::string::npos) << "the value is never shown";
        std::remove(path.c_str());
    }
    std::string error;
    Settings s;
    EXPECT_FALSE(s.LoadFile("/nonexistent/settings.json", error));
    EXPECT_THROW(s.Get("NoSuchKey"), std::invalid_argument);
}

// The language "de" is acceptable by itself, but the 12-byte vector beside it spoils the whole
// load, so the language stays "en". The error names the variable without revealing its value.
TEST(Settings, RefusedValuesFromTheEnvironmentOrSetChangeNothing) {
    Settings s;
    std::string error;
    setenv("GLIMWICK_DeviceLanguage", "de", 1);
    setenv("GLIMWICK_AESIVector", "short-secret", 1);
    EXPECT_FALSE(s.LoadEnvironment(error));
    unsetenv("GLIMWICK_AESIVector");
    unsetenv("GLIMWICK_DeviceLanguage");
    EXPECT_NE(error.find("GLIMWICK_AESIVector"), std::string::npos) << error;
    EXPECT_EQ(error.find("short-secret"), std::string::npos) << error;
    EXPECT_EQ(s.Get("DeviceLanguage"), "en");
    EXPECT_THROW(s.Set("AESKey", "short"), std::invalid_argument);
    EXPECT_EQ(s.Get("AESKey"), "Qw7iRa3sTo0mRx1f");
    // 32 bytes is the longest key length accepted.
    s.Set("AESKey", std::string(32, 'k'));
    EXPECT_EQ(s.Get("AESKey"), std::string(32, 'k'));
}

}  // namespace
