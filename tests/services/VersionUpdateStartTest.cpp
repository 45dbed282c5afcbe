// The start of the update chain: the install check, clearing the environment, the packaged archive on both
// platform branches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/app/AppConst.h"
#include "platform/engine/Application.h"
#include "services/prefs/PrefsUtil.h"
#include "services/version/VersionMgr.h"
#include "tests/services/VersionUpdateSupport.h"

namespace update_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AndroidStart : public ChainTest {};

// The program boots as on the device; the chain then runs believing it is on the Windows player.
class WindowsStart : public ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::WindowsPlayer);
    }
    void TearDown() override {
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        ChainTest::TearDown();
    }
};

TEST_F(AndroidStart, TheInstallCheckClearsOnlyWhenAnotherBuildRanBefore) {
    struct Case {
        std::string stored;  // empty: no key
        bool cleared;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"1", false, "[VersionUpdateMgr]首次安装包"},
        {"3", true, "[VersionUpdateMgr]覆盖安装不同包"},
        {"", true, "[VersionUpdateMgr]覆盖安装不同包"},
        {"5", false, ""},
    };
    AppConst::IsReleaseApp = true;
    VersionMgr::Instance().SetBundleVersionCode(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored.empty())
            engine::PlayerPrefs::DeleteKey(VersionUpdateMgr::BeforeInstallCodeKey);
        else
            PrefsUtil::WriteString(VersionUpdateMgr::BeforeInstallCodeKey, c.stored);
        WriteData("version.txt", "version=1.0.1");
        WriteData("www/android/ui/main.bytes", "main");
        engine::Debug::ClearCaptured();
        Mgr().Init(nullptr);
        Mgr().HandleInstallApkProcess();
        EXPECT_EQ(PrefsUtil::ReadString(VersionUpdateMgr::BeforeInstallCodeKey), "5");
        EXPECT_EQ(std::filesystem::exists(Data("version.txt")), !c.cleared);
        EXPECT_EQ(std::filesystem::exists(Data("www/android/ui/main.bytes")), !c.cleared);
        EXPECT_TRUE(std::filesystem::exists(Data("www/android")));
        if (!c.line.empty()) {
            EXPECT_TRUE(support::CapturedContains(c.line));
        }
        const std::string before = c.stored.empty() ? "0" : c.stored;
        EXPECT_TRUE(support::CapturedContains("[VersionUpdateMgr]InstallApkInfo:BeforeCode:" + before + " CurrCode:5"));
    }
}

TEST_F(AndroidStart, ClearingRefusesFoldersOutsideTheDataFolder) {
    Mgr().Init(nullptr);
    const std::string data = Mgr().dataPath;
    engine_test::TempFolder elsewhere;
    elsewhere.Write("www/android/keep.bytes", "keep");
    for (const std::string& path : {std::string(), std::string("relative/"), elsewhere.Path() + "/", data + "../"}) {
        SCOPED_TRACE(path);
        Mgr().dataPath = path;
        Mgr().platformDataPath = path + "www/android/";
        Mgr().outVersionFileUrl = path + "version.txt";
        engine::Debug::ClearCaptured();
        EXPECT_FALSE(Mgr().ClearEnviroment());
        EXPECT_EQ(Errors().size(), 1u);
    }
    EXPECT_EQ(ReadAll(elsewhere / "www/android/keep.bytes"), "keep");
}

TEST_F(AndroidStart, WithoutAnArchiveOrAServerTheChainCompletesWithNoRequest) {
    AppConst::IsHotUpdateMode = false;
    Start();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(AppConst::HasAssetPackage);
    EXPECT_THAT(Targets(), IsEmpty());
    EXPECT_THAT(progress, ElementsAre(5));
    EXPECT_TRUE(
        program.Logged("[VersionUpdateMgr]Android Check Asset Package Error: Cannot read file: " + Mgr().inReadZipUrl));
    EXPECT_TRUE(program.Logged("[VersionUpdateMgr]App Has Asset Package : False"));
    EXPECT_TRUE(program.Logged("[VersionUpdateMgr]Hot Update Complete"));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(WindowsStart, WithoutAnArchiveOrAServerTheChainCompletesWithNoRequest) {
    AppConst::IsHotUpdateMode = false;
    Start();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(AppConst::HasAssetPackage);
    EXPECT_THAT(Targets(), IsEmpty());
    EXPECT_FALSE(program.Logged("Android Check Asset Package Error"));
    EXPECT_TRUE(program.Logged("[VersionUpdateMgr]App Has Asset Package : False"));
    EXPECT_EQ(Mgr().platformDataPath, program.DataDir() + "/www/windows/");
}

TEST_F(WindowsStart, ASecondStartWithTheDataInPlaceGoesStraightToTheServer) {
    WriteData("version.txt", "version=1.0.3");
    WriteData("www/windows/abfiles.txt", ListLine("a.bytes", "a"));
    served.Write("version.txt", "version=1.0.3");
    Start();
    EXPECT_EQ(completed, 1);
    EXPECT_THAT(Targets(), ElementsAre("/assets/version.txt"));
    EXPECT_FALSE(program.Logged("[VersionUpdateMgr]Start Copy Asset Package"));
    EXPECT_FALSE(program.Logged("[VersionUpdateMgr]Start Extract Asset"));
    EXPECT_TRUE(AppConst::HasAssetPackage);
}

}  // namespace
}  // namespace update_test
