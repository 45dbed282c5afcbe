// Where the configuration document comes from, and what a broken one does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "server/config/vo/AppCommonVOModel.h"
#include "server/config/vo/GpCardConstVOModel.h"
#include "tests/server/ConfigFixture.h"
#include "tests/support/LogCapture.h"

namespace config_test {
namespace {

// Five rows with text, numbers and an array, which lets the GpCardConst accessors be filled
// without an error line. Tests that expect exactly one error line rely on that.
const char* const kGpCardConstRows =
    R"({"id":1,"staticValue":"gpCard1"},{"id":2,"staticValue":1},{"id":3,"staticValue":1},)"
    R"({"id":4,"staticValue":1},{"id":5,"staticValue":[1]})";

// A document of the two tables with "AppCommon" row 10 holding `banner` and `extraRows` more rows after id 11.
std::string Document(int banner, int extraRows = 0, const std::string& gpCardConstRows = kGpCardConstRows) {
    std::string rows;
    for (int id = 1; id <= 11 + extraRows; ++id) {
        rows += (id > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"staticValue":)" +
                (id == 10 ? std::to_string(banner) : "0") + "}";
    }
    return R"({"AppCommon":[)" + rows + R"(],"GpCardConst":[)" + gpCardConstRows + "]}";
}

class ConfigSourceTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        // The order matters to the failure tests: AppCommon is parsed first, so a fault in
        // GpCardConst strikes when one table is already filled.
        ConfigMgr::Instance().AddConfigVOModel("AppCommon", AppCommonVOModel::InstancePtr());
        ConfigMgr::Instance().AddConfigVOModel("GpCardConst", GpCardConstVOModel::InstancePtr());
    }
    // Tells which document was parsed, since the tests give the built-in one the banner 1 and the
    // server copy 2. A missing row gives -1, which matches neither.
    static int32_t Banner() {
        const AppCommonVO* row = AppCommonVOModel::Instance().GetVO(10);
        return row ? row->staticValue.get<int32_t>() : -1;
    }
};

TEST_F(ConfigSourceTest, TheServerCopyIsReadOnlyWhenItsVersionIsSetAndItsFileExists) {
    struct Case {
        const char* name;
        const char* version;
        bool serverFile;
        bool builtIn;
        int32_t banner;
    };
    // The first case has both files, so an unset version alone must rule the server copy out. The
    // second has no built-in asset, so it passes only if the server copy suffices by itself. The
    // third falls back because the file is missing.
    const Case cases[] = {
        {"version unset", "", true, true, 1},
        {"version set, file present, no built-in asset", "20240101", true, false, 2},
        {"version set, file missing", "20240101", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRegistry();
        // SetUp registered two tables. After the reset this test registers AppCommon alone, the
        // one table that Banner reads.
        ConfigMgr::Instance().AddConfigVOModel("AppCommon", AppCommonVOModel::InstancePtr());
        // Both folders are emptied so that no case finds a file written by an earlier one.
        std::filesystem::remove_all(assetsDir + "/Data");
        std::filesystem::remove_all(dataDir + "/Data");
        completeCount = 0;
        engine::Debug::ClearCaptured();
        if (c.builtIn)
            WriteBuiltIn(Pack(Document(1)));
        if (c.serverFile)
            WriteServerCopy("20240101", Pack(Document(2)));
        AppConst::ConfigServerVersion = c.version;

        ConfigMgr::Instance().ParseAllConfig();

        EXPECT_EQ(Banner(), c.banner);
        EXPECT_EQ(completeCount, 1);
        EXPECT_TRUE(support::ErrorLines().empty()) << support::ErrorLines().front();
        // The parser's own flag has to agree with the banner: it is true just in the case where
        // the value 2 came through.
        EXPECT_EQ(JsonConfigParser::IsServerCopyLoaded(), c.banner == 2);
    }
}

TEST_F(ConfigSourceTest, ACorruptServerCopyIsDeletedAndTheBuiltInDocumentIsParsedWithOneCompletion) {
    // Encoded with the fixture's vector but a different key, so this copy differs from a good one
    // in its key alone.
    const std::string wrongKey = ConfigPacker::Encode(Document(2), "0123456789abcdef", vector);
    struct Case {
        const char* name;
        std::string packed;
    };
    // The cases fail at successive stages: decoding the text, decrypting it, reading the JSON and
    // filling the rows.
    const Case cases[] = {
        {"bad Base64", "this is not Base64!"},
        {"wrong key", wrongKey},
        {"bad JSON", Encode(R"({"AppCommon":[{"id":1},)")},
        // The first table is filled from the copy before the second fails, so it must be filled again.
        {"a row of the wrong kind", Encode(Document(2, 3, R"({"id":1,"staticKey":[1,2]})"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRegistry();
        ConfigMgr::Instance().AddConfigVOModel("AppCommon", AppCommonVOModel::InstancePtr());
        ConfigMgr::Instance().AddConfigVOModel("GpCardConst", GpCardConstVOModel::InstancePtr());
        completeCount = errorCount = 0;
        engine::Debug::ClearCaptured();
        WriteBuiltIn(Pack(Document(1)));
        WriteServerCopy("20240101", c.packed);
        AppConst::ConfigServerVersion = "20240101";

        ConfigMgr::Instance().ParseAllConfig();

        // The last case filled AppCommon with 14 rows and banner 2 before it failed. Banner 1 and
        // a count of 11 show that the table was emptied before the refill, as ids 12 to 14 would
        // otherwise remain.
        EXPECT_EQ(Banner(), 1);
        EXPECT_EQ(AppCommonVOModel::Instance().GetCount(), 11);
        EXPECT_EQ(completeCount, 1);
        // The fallback is no failed configuration: the error message is not sent and the
        // connection state stays None.
        EXPECT_EQ(errorCount, 0);
        EXPECT_EQ(WSNetMgr::Instance().state(), WSNetState::None);
        // The file is deleted and the version cleared together, so a later parse goes straight to
        // the built-in document and does not meet the same broken copy.
        EXPECT_FALSE(std::filesystem::exists(ServerCopyFile("20240101")));
        EXPECT_EQ(AppConst::ConfigServerVersion, "");
        ASSERT_EQ(support::ErrorLines().size(), 1u);
        EXPECT_NE(support::ErrorLines()[0].find("[ConfigMgr]Server configuration 20240101 is unusable"),
                  std::string::npos);
        // The failure text must not carry the key or the vector into the log.
        EXPECT_FALSE(support::CapturedContains(key));
        EXPECT_FALSE(support::CapturedContains(vector));
    }
}

TEST_F(ConfigSourceTest, ACorruptBuiltInDocumentStopsTheParseWithStateElevenAndMessage103) {
    struct Case {
        const char* name;
        std::string packed;
        const char* failingTable;
    };
    // In the first two cases no table can be read at all, and the failure is reported under the
    // first registered one. In the third AppCommon parses and the text "one" as an id breaks
    // GpCardConst.
    const Case cases[] = {
        {"bad Base64", "%%%", "AppCommon"},
        {"bad JSON", Encode("[1,2"), "AppCommon"},
        {"the last table's rows", Encode(Document(1, 0, R"({"id":"one"})")), "GpCardConst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRegistry();
        ConfigMgr::Instance().AddConfigVOModel("AppCommon", AppCommonVOModel::InstancePtr());
        ConfigMgr::Instance().AddConfigVOModel("GpCardConst", GpCardConstVOModel::InstancePtr());
        completeCount = errorCount = 0;
        engine::Debug::ClearCaptured();
        WriteBuiltIn(c.packed);

        // There is no further document to fall back to, so the exception reaches the caller after
        // the state and the message have been set.
        EXPECT_ANY_THROW(ConfigMgr::Instance().ParseAllConfig());

        EXPECT_EQ(WSNetMgr::Instance().state(), WSNetState::ConfigParseError);
        // Pins the number behind the name, so that inserting a state before it in the enumeration
        // is noticed.
        EXPECT_EQ(static_cast<int32_t>(WSNetState::ConfigParseError), 11);
        EXPECT_EQ(errorCount, 1);
        // Holds for the third case too, where the first table had already been filled.
        EXPECT_EQ(completeCount, 0);
        ASSERT_EQ(support::ErrorLines().size(), 1u);
        // rfind with position 0 tests for a prefix. What follows "Error: " is the exception's own
        // text and is left open.
        EXPECT_EQ(support::ErrorLines()[0].rfind("[JsonConfigParser]" + std::string(c.failingTable) + " Error: ", 0),
                  0u)
            << support::ErrorLines()[0];
    }
}

TEST_F(ConfigSourceTest, AMissingBuiltInDocumentIsReportedAsAFailedConfiguration) {
    // A document that is absent ends like one that is corrupt: an exception, one error message and
    // the parse-error state.
    EXPECT_ANY_THROW(ConfigMgr::Instance().ParseAllConfig());
    EXPECT_EQ(errorCount, 1);
    EXPECT_EQ(WSNetMgr::Instance().state(), WSNetState::ConfigParseError);
}

TEST_F(ConfigSourceTest, AnUnsafeServerVersionIsRefusedAndTheBuiltInDocumentUsed) {
    WriteBuiltIn(Pack(Document(1)));
    // A file the version would reach outside the configuration folder.
    WriteFile(dataDir + "/Data/outside.bytes", Pack(Document(2)));
    // Covers a parent folder, a separator, a leading dot, a name of 65 characters and an embedded
    // zero byte. The length 3 is passed because the constructor would otherwise stop at the zero
    // byte and yield just "x".
    const std::vector<std::string> versions = {"../outside", "a/b", ".hidden", std::string(65, 'v'),
                                               std::string("x\0y", 3)};
    for (const std::string& version : versions) {
        SCOPED_TRACE(version);
        ResetRegistry();
        ConfigMgr::Instance().AddConfigVOModel("AppCommon", AppCommonVOModel::InstancePtr());
        engine::Debug::ClearCaptured();
        AppConst::ConfigServerVersion = version;

        ConfigMgr::Instance().ParseAllConfig();

        EXPECT_EQ(Banner(), 1);
        ASSERT_EQ(support::ErrorLines().size(), 1u);
        EXPECT_NE(support::ErrorLines()[0].find("[JsonConfigParser]Refused the server configuration version"),
                  std::string::npos);
    }
    // Refusing a version must not delete what it points at, in contrast to a corrupt copy, which
    // is removed.
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/Data/outside.bytes"));
    // Digits, letters, dots, hyphens and underscores pass, and an underscore may lead where a dot
    // may not. The 64 characters here and the 65 refused above mark the limit from both sides.
    for (const std::string& safe :
         std::vector<std::string>{"20200624170446", "v1.2-beta_3", "_x", std::string(64, 'v')})
        EXPECT_TRUE(JsonConfigParser::IsSafeVersionName(safe)) << safe;
}

TEST_F(ConfigSourceTest, AServerCopyPathThatIsNoFileIsLeftAloneAndTheBuiltInDocumentUsed) {
    WriteBuiltIn(Pack(Document(1)));
    // A folder where the file should be is not a copy to read, nor one to delete.
    std::filesystem::create_directories(ServerCopyFile("20240101"));
    AppConst::ConfigServerVersion = "20240101";
    ConfigMgr::Instance().ParseAllConfig();
    EXPECT_EQ(Banner(), 1);
    EXPECT_TRUE(std::filesystem::exists(ServerCopyFile("20240101")));
    // The version stays set, since nothing was found to be corrupt. Clearing it goes together with
    // deleting a broken copy.
    EXPECT_EQ(AppConst::ConfigServerVersion, "20240101");
}

}  // namespace
}  // namespace config_test
