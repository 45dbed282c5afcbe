/*
 * Checks PrefsUtil from two sides: what ends up in engine::PlayerPrefs, and which lines reach the
 * log. The fixture runs an engine on a scratch data folder, and tests write through PrefsUtil or
 * straight into PlayerPrefs, read back, and compare the whole captured log. Because those
 * comparisons are exact, one additional line fails a test. Keys that IsPrivateKey accepts form a
 * group of their own, whose values must be replaced by a marker in the log.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/log/LogUtil.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/prefs/PrefsUtil.h"
#include "services/serialize/JsonReadException.h"

namespace {

// A small record for the object tests. Its defaults matter: they show which members a partial JSON
// text left untouched.
struct LocalModelData {
    int32_t level = 1;
    std::string name = "none";
    bool isNew = true;
    GLIMWICK_RECORD(LocalModelData, level, name, isNew)
};

class PrefsUtilTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "glimwick-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir_ = pattern;
        StartEngine();
        LogUtil::IsEnableLog = true;
        // Has to come after StartEngine, so that lines logged while the engine starts don't enter
        // the exact log comparisons.
        engine::Debug::ClearCaptured();
    }
    void TearDown() override {
        // The engine goes first, so nothing is still using the data folder when it is deleted.
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    // Also serves as a restart in the middle of a test: the new engine gets the same dataDir_, so
    // stored values can be found again.
    void StartEngine() {
        // Without this reset, make_unique would build the new engine while the old one was still
        // alive, since the assignment destroys the old one last.
        engine_.reset();
        engine::EngineOptions options;
        options.dataDir = dataDir_;
        options.assetsDir = GLIMWICK_ASSETS_DIR;
        engine_ = std::make_unique<engine::Engine>(options);
    }

    // Returns the text of the captured entries in order and drops their type, so comparisons on it
    // don't tell an info line from an error.
    static std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        for (const auto& entry : engine::Debug::Captured())
            lines.push_back(entry.condition);
        return lines;
    }
    // Searches for the text anywhere within a line, which catches a value that leaks inside a
    // longer message.
    static bool LogMentions(const std::string& text) {
        const auto lines = LogLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::string dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

// False is stored as 2, not 0. Each read passes the opposite of the stored value as its default,
// so a read that fell back to the default would fail.
TEST_F(PrefsUtilTest, BoolsAreStoredAsOneAndTwo) {
    PrefsUtil::WriteBool("AudioMgr_isOpenBGM", true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AudioMgr_isOpenBGM"), 1);
    EXPECT_TRUE(PrefsUtil::ReadBool("AudioMgr_isOpenBGM", false));

    PrefsUtil::WriteBool("AudioMgr_isOpenBGM", false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AudioMgr_isOpenBGM"), 2);
    EXPECT_FALSE(PrefsUtil::ReadBool("AudioMgr_isOpenBGM", true));

    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "[PrefsUtil WriteBool]Key: AudioMgr_isOpenBGM\nTrue",
                              "[PrefsUtil ReadBool]Key: AudioMgr_isOpenBGM\nTrue",
                              "[PrefsUtil WriteBool]Key: AudioMgr_isOpenBGM\nFalse",
                              "[PrefsUtil ReadBool]Key: AudioMgr_isOpenBGM\nFalse",
                          }));
}

TEST_F(PrefsUtilTest, OnlyAStoredOneReadsTrue) {
    struct Case {
        const char* what;
        void (*store)();
        bool expected;
    };
    const Case cases[] = {
        {"int 1", [] { engine::PlayerPrefs::SetInt("k", 1); }, true},
        {"int 0", [] { engine::PlayerPrefs::SetInt("k", 0); }, false},
        {"int 3", [] { engine::PlayerPrefs::SetInt("k", 3); }, false},
        {"int -1", [] { engine::PlayerPrefs::SetInt("k", -1); }, false},
        {"text 1", [] { engine::PlayerPrefs::SetString("k", "1"); }, false},
        {"float 1", [] { engine::PlayerPrefs::SetFloat("k", 1.0f); }, false},
    };
    for (const Case& c : cases) {
        c.store();
        // The default is the reverse of the expected result. For the text and float rows it is
        // true and the answer must still be false: a key that exists with another kind of value
        // doesn't fall back to the default here, unlike in ReadInt.
        EXPECT_EQ(PrefsUtil::ReadBool("k", !c.expected), c.expected) << c.what;
        // The rows share one key, so it is removed to let the next row start from nothing.
        engine::PlayerPrefs::DeleteKey("k");
    }
}

TEST_F(PrefsUtilTest, MissingKeysGiveDefaults) {
    EXPECT_TRUE(PrefsUtil::ReadBool("Application_isHDMode", true));
    EXPECT_FALSE(PrefsUtil::ReadBool("Application_isHDMode", false));
    EXPECT_TRUE(LogLines().empty());  // a missing bool is read without a log line

    // Unlike a bool, a missing int is logged, and the line shows the default that was returned,
    // here 7.
    EXPECT_EQ(PrefsUtil::ReadInt("isNewInstall", 7), 7);
    EXPECT_EQ(PrefsUtil::ReadString("VersionUpdateMgr_beforeInstallCode"), "");
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "[PrefsUtil ReadInt]Key: isNewInstall\n7",
                              "[PrefsUtil ReadString]Key: VersionUpdateMgr_beforeInstallCode\n",
                          }));
    // Reading with a default must not store that default.
    EXPECT_FALSE(PrefsUtil::HasKey("isNewInstall"));
}

TEST_F(PrefsUtilTest, IntsAndTextsRoundTripAndSurviveARestart) {
    PrefsUtil::WriteInt("isNewInstall", 1);
    PrefsUtil::WriteString("VersionUpdateMgr_beforeInstallCode", "42");
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "[PrefsUtil WriteInt]Key: isNewInstall\n1",
                              "[PrefsUtil WriteString]Key: VersionUpdateMgr_beforeInstallCode\n42",
                          }));

    // The second engine reads the same data folder, so the values below must have outlived the
    // first one.
    StartEngine();
    EXPECT_TRUE(PrefsUtil::HasKey("isNewInstall"));
    EXPECT_EQ(PrefsUtil::ReadInt("isNewInstall", 0), 1);
    EXPECT_EQ(PrefsUtil::ReadString("VersionUpdateMgr_beforeInstallCode"), "42");
    // A key holding another kind reads as missing for that kind.
    EXPECT_EQ(PrefsUtil::ReadString("isNewInstall"), "");
    // The stored text 42 would parse as a number, yet the result is the default -1: no conversion
    // between kinds takes place.
    EXPECT_EQ(PrefsUtil::ReadInt("VersionUpdateMgr_beforeInstallCode", -1), -1);
}

TEST_F(PrefsUtilTest, DeleteKey) {
    PrefsUtil::WriteInt("isNewInstall", 1);
    PrefsUtil::DeleteKey("isNewInstall");
    EXPECT_FALSE(PrefsUtil::HasKey("isNewInstall"));
    PrefsUtil::DeleteKey("isNewInstall");  // missing: nothing happens
    EXPECT_FALSE(PrefsUtil::HasKey("isNewInstall"));
}

TEST_F(PrefsUtilTest, InfoLinesFollowTheLogSwitch) {
    // The switch silences the log lines but must not affect storing or reading, hence the value
    // check before it is turned on again.
    LogUtil::IsEnableLog = false;
    PrefsUtil::WriteInt("isNewInstall", 1);
    EXPECT_EQ(PrefsUtil::ReadInt("isNewInstall", 0), 1);
    LogUtil::IsEnableLog = true;
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(PrefsUtilTest, ObjectsAreStoredAsJsonText) {
    // Objects share the string kind of PlayerPrefs; the JSON is compact, without spaces between
    // elements.
    PrefsUtil::WriteObject("RedDotDispatcher_beforeRedDotRecords", std::vector<int32_t>{3, 1, 2});
    EXPECT_EQ(engine::PlayerPrefs::GetString("RedDotDispatcher_beforeRedDotRecords"), "[3,1,2]");
    EXPECT_EQ(PrefsUtil::ReadObject<std::vector<int32_t>>("RedDotDispatcher_beforeRedDotRecords"),
              (std::vector<int32_t>{3, 1, 2}));

    // Members missing from the stored text keep the record's defaults.
    engine::PlayerPrefs::SetString("Some_model", R"({"level":4,"unknown":0})");
    // The stored text sets level to 4, leaves name out and carries a member the record lacks. The
    // unknown member is skipped and name stays at its default.
    const auto data = PrefsUtil::ReadObject<LocalModelData>("Some_model");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->level, 4);
    EXPECT_EQ(data->name, "none");

    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "[PrefsUtil WriteObject]Key: RedDotDispatcher_beforeRedDotRecords\n[3,1,2]",
                              "[PrefsUtil ReadObject]Key: RedDotDispatcher_beforeRedDotRecords\n[3,1,2]",
                              R"([PrefsUtil ReadObject]Key: Some_model)"
                              "\n"
                              R"({"level":4,"unknown":0})",
                          }));
}

// A missing key and a key with empty text both give an empty optional, but their log lines differ,
// so the two cases can be told apart there.
TEST_F(PrefsUtilTest, MissingOrEmptyObjectsAreNothing) {
    EXPECT_FALSE(PrefsUtil::ReadObject<LocalModelData>("Some_model").has_value());
    PrefsUtil::WriteString("Some_model", "");
    EXPECT_FALSE(PrefsUtil::ReadObject<LocalModelData>("Some_model").has_value());
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "[PrefsUtil ReadObject]Key: Some_model, Not Has Key",
                              "[PrefsUtil WriteString]Key: Some_model\n",
                              "[PrefsUtil ReadObject]Key: Some_model, Data Is Null",
                          }));
}

TEST_F(PrefsUtilTest, ABadStoredObjectIsAnError) {
    // Three kinds of bad text: JSON that breaks off, a string where level needs a number, and an
    // array where the record needs an object. They raise an exception, whereas empty text merely
    // gives nothing.
    for (const char* stored : {"{", R"({"level":"high"})", "[1]"}) {
        engine::PlayerPrefs::SetString("Some_model", stored);
        EXPECT_THROW(PrefsUtil::ReadObject<LocalModelData>("Some_model"), JsonReadException) << stored;
    }
}

// Joins the engine fixture with a string parameter, so the test below runs once per key with a
// fresh engine and folder.
class PrefsPrivateKeyTest : public PrefsUtilTest, public testing::WithParamInterface<const char*> {};

TEST_P(PrefsPrivateKeyTest, ValueIsNeverLogged) {
    const std::string key = GetParam();
    // A key that isn't private would make the checks below meaningless, so the test stops here in
    // that case.
    ASSERT_TRUE(PrefsUtil::IsPrivateKey(key));
    PrefsUtil::WriteString(key, "s3cr3t-value");
    EXPECT_EQ(PrefsUtil::ReadString(key), "s3cr3t-value");
    // Reuses the key that held a text; the int written last is what a read as int returns.
    PrefsUtil::WriteInt(key, 987654);
    EXPECT_EQ(PrefsUtil::ReadInt(key, 0), 987654);

    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "[PrefsUtil WriteString]Key: " + key + "\n<hidden>",
                              "[PrefsUtil ReadString]Key: " + key + "\n<hidden>",
                              "[PrefsUtil WriteInt]Key: " + key + "\n<hidden>",
                              "[PrefsUtil ReadInt]Key: " + key + "\n<hidden>",
                          }));
    // The exact comparison above already implies these two checks; they state the rule directly
    // and keep holding if the wording of the lines changes.
    EXPECT_FALSE(LogMentions("s3cr3t"));
    EXPECT_FALSE(LogMentions("987654"));
}

TEST_F(PrefsUtilTest, PrivateObjectValuesAreNeverLogged) {
    const std::string key = "M_InfoModel_10086";
    // The secret sits in a member of the record, so the serialized text as a whole has to be
    // hidden.
    PrefsUtil::WriteObject(key, LocalModelData{7, "s3cr3t-name", false});
    const auto read = PrefsUtil::ReadObject<LocalModelData>(key);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->name, "s3cr3t-name");
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "[PrefsUtil WriteObject]Key: " + key + "\n<hidden>",
                              "[PrefsUtil ReadObject]Key: " + key + "\n<hidden>",
                          }));
    EXPECT_FALSE(LogMentions("s3cr3t"));
}

// A key added to the private set in PrefsUtil belongs in this list too, otherwise its hiding stays
// untested.
INSTANTIATE_TEST_SUITE_P(Keys, PrefsPrivateKeyTest,
                         testing::Values("LoginCtrl_localUid", "LoginCtrl_operationConfigLocalHash",
                                         "LoginCtrl_wssGameConfigLocalHash", "LoginCtrl_configLocalUrl",
                                         "Channel_newAidTest", "M_InfoModel_10086"));

// Guards against hiding too much. LoginCtrl_localUidX is a private key plus one letter, so a
// prefix match on that key would fail here, and XM_model contains M_ but not at its start.
TEST(PrefsPrivateKeys, OrdinarySettingsAreLogged) {
    for (const char* key : {"AudioMgr_isOpenBGM", "isNewInstall", "LoginCtrl_beforeVerCode", "UserSessionCtrl_status",
                            "RedDotDispatcher_beforeRedDotRecords", "XM_model", "LoginCtrl_localUidX"})
        EXPECT_FALSE(PrefsUtil::IsPrivateKey(key)) << key;
}

}  // namespace
