/*
 * Checks how a JSON text becomes the static facts in AppInfoConst, and that a text which cannot be
 * used leaves the earlier facts in place. The plain tests and the parameterised bad cases call
 * ParseAppInfo directly, after ResetAppInfoConst has put known values into the shared statics. The
 * resource tests call InitAppInfoConst instead, which takes its text from the assets folder of a
 * running engine, so they start one first.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/Exceptions.h"
#include "services/version/AppInfoConst.h"
#include "services/version/AppInfoParser.h"

namespace {

// In ReadsTheSixFacts each of these values differs from the expected one, so a field the parser
// forgets to assign is noticed. The statics outlive a test, which is why a test that reads them
// resets them first instead of relying on what ran earlier.
void ResetAppInfoConst() {
    AppInfoConst::AppName = "before";
    AppInfoConst::ChannelType = ChannelType::NetCheck;
    AppInfoConst::ChannelName = "before";
    AppInfoConst::IsRelease = true;
    AppInfoConst::AppVersion = "9.9.9";
    AppInfoConst::BundleVersionCode = 99;
}

TEST(AppInfoParser, ReadsTheSixFacts) {
    ResetAppInfoConst();
    // The unknown member "Other" holds an array and must be ignored, not refused.
    AppInfoParser::ParseAppInfo(R"({"AppName":"glimwick","ChannelType":2,"ChannelName":"gp","IsRelease":false,
                                    "AppVersion":"1.2.3","BundleVersionCode":7,"Other":[1,2]})");
    EXPECT_EQ(AppInfoConst::AppName, "glimwick");
    EXPECT_EQ(AppInfoConst::ChannelType, ChannelType::NetRelease);
    EXPECT_EQ(AppInfoConst::ChannelName, "gp");
    EXPECT_FALSE(AppInfoConst::IsRelease);
    EXPECT_EQ(AppInfoConst::AppVersion, "1.2.3");
    EXPECT_EQ(AppInfoConst::BundleVersionCode, 7);
}

TEST(AppInfoParser, NullOrMissingTextsAreEmpty) {
    ResetAppInfoConst();
    // AppName is null while ChannelName and AppVersion are absent; both forms must overwrite the
    // old text with an empty one, not leave "before" standing. The version code is 2^53 + 1, which
    // a detour through a double would turn into 9007199254740992.
    AppInfoParser::ParseAppInfo(
        R"({"AppName":null,"ChannelType":0,"IsRelease":true,"BundleVersionCode":9007199254740993})");
    EXPECT_EQ(AppInfoConst::AppName, "");
    EXPECT_EQ(AppInfoConst::ChannelName, "");
    EXPECT_EQ(AppInfoConst::AppVersion, "");
    EXPECT_EQ(AppInfoConst::ChannelType, ChannelType::LocalDebug);
    EXPECT_TRUE(AppInfoConst::IsRelease);
    EXPECT_EQ(AppInfoConst::BundleVersionCode, 9007199254740993);  // beyond a double's exact range
}

// The expected exception is a compile-time type, but the rows of one table need a common type. The
// type is therefore hidden inside the parse function, and the row only carries a callable.
struct BadCase {
    const char* name;
    const char* text;
    std::function<void(const std::string&)> parse;
};

// Gives a callable that parses the text and expects exactly the exception type E; on failure it
// prints the text concerned.
template <typename E>
std::function<void(const std::string&)> Throws() {
    return [](const std::string& text) { EXPECT_THROW(AppInfoParser::ParseAppInfo(text), E) << text; };
}

class AppInfoBadKind : public testing::TestWithParam<BadCase> {};

// A bad text must change nothing, so the parser has to check the whole text before it assigns the
// first fact. One text fact and one number fact are sampled to show that.
TEST_P(AppInfoBadKind, IsAnErrorAndKeepsThePreviousFacts) {
    ResetAppInfoConst();
    GetParam().parse(GetParam().text);
    EXPECT_EQ(AppInfoConst::AppName, "before");
    EXPECT_EQ(AppInfoConst::BundleVersionCode, 99);
}

// A run of string literals that the compiler joins with its neighbours, so the row using it gets
// one complete JSON object.
#define GOOD_REST R"("ChannelName":"c","AppVersion":"1.0.0")"
// Three kinds of failure are kept apart: text that is not a JSON object is a FormatException, a
// missing number or flag is a KeyNotFoundException, and a value of the wrong kind or range is an
// InvalidCastException. For the ranges, 4294967296 is 2^32, one more than 32 bits can hold, and
// 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit integer. The row's name becomes part of
// the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppInfoBadKind,
    testing::Values(
        BadCase{"NotJson", "{", Throws<runtime::FormatException>()},
        BadCase{"Empty", "", Throws<runtime::FormatException>()},
        BadCase{"Array", "[1]", Throws<runtime::FormatException>()},
        BadCase{"NoChannelType", R"({"IsRelease":true,"BundleVersionCode":1})",
                Throws<runtime::KeyNotFoundException>()},
        BadCase{"NoIsRelease", R"({"ChannelType":1,"BundleVersionCode":1})", Throws<runtime::KeyNotFoundException>()},
        BadCase{"NoBundleVersionCode", R"({"ChannelType":1,"IsRelease":true})",
                Throws<runtime::KeyNotFoundException>()},
        BadCase{"ChannelTypeString", R"({"ChannelType":"1","IsRelease":true,"BundleVersionCode":1,)" GOOD_REST "}",
                Throws<runtime::InvalidCastException>()},
        BadCase{"ChannelTypeFloat", R"({"ChannelType":1.5,"IsRelease":true,"BundleVersionCode":1})",
                Throws<runtime::InvalidCastException>()},
        BadCase{"ChannelTypeNull", R"({"ChannelType":null,"IsRelease":true,"BundleVersionCode":1})",
                Throws<runtime::InvalidCastException>()},
        BadCase{"ChannelTypeTooBig", R"({"ChannelType":4294967296,"IsRelease":true,"BundleVersionCode":1})",
                Throws<runtime::InvalidCastException>()},
        BadCase{"IsReleaseInt", R"({"ChannelType":1,"IsRelease":1,"BundleVersionCode":1})",
                Throws<runtime::InvalidCastException>()},
        BadCase{"IsReleaseString", R"({"ChannelType":1,"IsRelease":"true","BundleVersionCode":1})",
                Throws<runtime::InvalidCastException>()},
        BadCase{"BundleVersionCodeString", R"({"ChannelType":1,"IsRelease":true,"BundleVersionCode":"7"})",
                Throws<runtime::InvalidCastException>()},
        BadCase{"BundleVersionCodeTooBig",
                R"({"ChannelType":1,"IsRelease":true,"BundleVersionCode":18446744073709551615})",
                Throws<runtime::InvalidCastException>()},
        BadCase{"AppVersionNumber", R"({"ChannelType":1,"IsRelease":true,"BundleVersionCode":1,"AppVersion":1.2})",
                Throws<runtime::InvalidCastException>()},
        BadCase{"AppNameObject", R"({"ChannelType":1,"IsRelease":true,"BundleVersionCode":1,"AppName":{}})",
                Throws<runtime::InvalidCastException>()}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });
#undef GOOD_REST

class AppInfoResourceTest : public testing::Test {
protected:
    // Captured log lines are cleared because a test below looks at the last one. mkdtemp replaces
    // the X characters in place, hence the writable buffer, and pattern holds the real folder name
    // only after the call.
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        std::string pattern = (std::filesystem::temp_directory_path() / "glimwick-appinfo-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    // The engine goes first because its data folder lies inside root_. The error code keeps a
    // failed removal from throwing out of the teardown.
    void TearDown() override {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // Data goes to the temporary folder, so the assets folder is the one thing that differs
    // between the tests.
    void StartEngine(const std::string& assetsDir) {
        engine::EngineOptions options;
        options.dataDir = root_ + "/data";
        options.assetsDir = assetsDir;
        engine_ = std::make_unique<engine::Engine>(options);
    }

    std::string root_;
    std::unique_ptr<engine::Engine> engine_;
};

// Parses the resource that ships with the program, so a mistake made while editing that file shows
// up here.
TEST_F(AppInfoResourceTest, TheBuiltInResourceIsWellFormed) {
    StartEngine(GLIMWICK_ASSETS_DIR);
    ResetAppInfoConst();
    AppInfoParser::InitAppInfoConst();
    EXPECT_EQ(AppInfoConst::AppName, "glimwick");
    EXPECT_EQ(AppInfoConst::AppVersion, "1.0.0");
    EXPECT_GE(AppInfoConst::BundleVersionCode, 1);
    const auto lines = engine::Debug::CapturedLines();
    ASSERT_FALSE(lines.empty());
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    EXPECT_EQ(lines.back().rfind("[AppInfo]AppInfo:\n{", 0), 0u) << lines.back();
}

// The folder is never created, so there is no text to parse; this must be told apart from a
// malformed text, which is a FormatException.
TEST_F(AppInfoResourceTest, AMissingResourceIsAnError) {
    StartEngine(root_ + "/no-assets");
    EXPECT_THROW(AppInfoParser::InitAppInfoConst(), runtime::NullReferenceException);
}

}  // namespace
