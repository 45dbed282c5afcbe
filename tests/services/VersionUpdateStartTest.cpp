// The start of the update chain: the install check, clearing the environment, the packaged archive on both
// platform branches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/app/AppConst.h"
#include "platform/engine/Application.h"
#include "services/codec/GZipHelper.h"
#include "services/prefs/PrefsUtil.h"
#include "services/version/VersionMgr.h"
#include "tests/services/VersionUpdateSupport.h"

namespace update_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds nothing to the base: the platform stays as it was at boot.
class AndroidStart : public ChainTest {};

// The program boots as on the device; the chain then runs believing it is on the Windows player.
class WindowsStart : public ChainTest {
protected:
    // The base boots the program first, so the switch touches only what runs afterwards, such as
    // the paths the chain works out.
    void SetUp() override {
        ChainTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::WindowsPlayer);
    }
    // The platform is static state that outlives the fixture, so it is put back for the tests that
    // follow.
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
    // The running build is 5. A stored "1" counts as a first install and keeps the data, "3" is
    // another build and clears it, a missing key clears it too, and "5" is the same build, so
    // nothing happens.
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
        // Written anew for each case, because the case before may have cleared both files.
        WriteData("version.txt", "version=1.0.1");
        WriteData("www/android/ui/main.bytes", "main");
        // Keeps the log lines of earlier cases from satisfying the checks of this one.
        engine::Debug::ClearCaptured();
        Mgr().Init(nullptr);
        Mgr().HandleInstallApkProcess();
        // The current code is stored whichever way the case went, so the next start takes the "5"
        // path.
        EXPECT_EQ(PrefsUtil::ReadString(VersionUpdateMgr::BeforeInstallCodeKey), "5");
        EXPECT_EQ(std::filesystem::exists(Data("version.txt")), !c.cleared);
        EXPECT_EQ(std::filesystem::exists(Data("www/android/ui/main.bytes")), !c.cleared);
        // Clearing removes the content, but the platform folder itself must exist afterwards.
        EXPECT_TRUE(std::filesystem::exists(Data("www/android")));
        if (!c.line.empty()) {
            EXPECT_TRUE(support::CapturedContains(c.line));
        }
        // A missing key is logged as code 0.
        const std::string before = c.stored.empty() ? "0" : c.stored;
        EXPECT_TRUE(support::CapturedContains("[VersionUpdateMgr]InstallApkInfo:BeforeCode:" + before + " CurrCode:5"));
    }
}

TEST_F(AndroidStart, ClearingRefusesFoldersOutsideTheDataFolder) {
    Mgr().Init(nullptr);
    const std::string data = Mgr().dataPath;
    engine_test::TempFolder elsewhere;
    elsewhere.Write("www/android/keep.bytes", "keep");
    // An empty path, a relative one, a foreign absolute one, and one that begins with the data
    // folder but climbs out through "..". The last shows that comparing the beginning of the path
    // is not enough.
    for (const std::string& path : {std::string(), std::string("relative/"), elsewhere.Path() + "/", data + "../"}) {
        SCOPED_TRACE(path);
        // The three paths move together, so whichever one the clearing looks at leads outside the
        // data folder.
        Mgr().dataPath = path;
        Mgr().platformDataPath = path + "www/android/";
        Mgr().outVersionFileUrl = path + "version.txt";
        engine::Debug::ClearCaptured();
        EXPECT_FALSE(Mgr().ClearEnviroment());
        // Each refusal reports exactly one error line; the captured log is emptied before every
        // path.
        EXPECT_EQ(Errors().size(), 1u);
    }
    EXPECT_EQ(ReadAll(elsewhere / "www/android/keep.bytes"), "keep");
}

TEST_F(AndroidStart, WithoutAnArchiveOrAServerTheChainCompletesWithNoRequest) {
    // With the switch off the chain has to finish without asking the server, although the fixture
    // has one running.
    AppConst::IsHotUpdateMode = false;
    Start();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(AppConst::HasAssetPackage);
    EXPECT_THAT(Targets(), IsEmpty());
    // Only the first step is reported. The 10 seen in the archive tests belongs to unpacking,
    // which does not happen here.
    EXPECT_THAT(progress, ElementsAre(5));
    // The absent archive is found out by trying to read it. That line is expected in the log but
    // not among the errors, as the last check shows.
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
    // The Windows branch looks for the archive in another way, so the Android read error must not
    // appear.
    EXPECT_FALSE(program.Logged("Android Check Asset Package Error"));
    EXPECT_TRUE(program.Logged("[VersionUpdateMgr]App Has Asset Package : False"));
    EXPECT_EQ(Mgr().platformDataPath, program.DataDir() + "/www/windows/");
}

TEST_F(WindowsStart, ASecondStartWithTheDataInPlaceGoesStraightToTheServer) {
    WriteData("version.txt", "version=1.0.3");
    WriteData("www/windows/abfiles.txt", ListLine("a.bytes", "a"));
    // The same version as the local one, so version.txt is the only request and the file list is
    // never fetched.
    served.Write("version.txt", "version=1.0.3");
    Start();
    EXPECT_EQ(completed, 1);
    EXPECT_THAT(Targets(), ElementsAre("/assets/version.txt"));
    EXPECT_FALSE(program.Logged("[VersionUpdateMgr]Start Copy Asset Package"));
    EXPECT_FALSE(program.Logged("[VersionUpdateMgr]Start Extract Asset"));
    // No archive is packaged in this program; the installed version file and list are enough for
    // the flag to be true.
    EXPECT_TRUE(AppConst::HasAssetPackage);
}

}  // namespace
}  // namespace update_test

namespace update_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The packaged archive holds the platform folders with their files and lists, as the build packs them.
std::string PackedArchive() {
    // Both platform folders go into one archive, so the same bytes serve either parameter of
    // ArchiveStart.
    engine_test::TempFolder source;
    source.Write("www/android/abfiles.txt", ListLine("ui/main.bytes", "main") + "\n");
    source.Write("www/android/ui/main.bytes", "main");
    source.Write("www/windows/abfiles.txt", ListLine("ui/main.bytes", "main") + "\n");
    source.Write("www/windows/ui/main.bytes", "main");
    // A second folder keeps the archive out of the tree being packed.
    engine_test::TempFolder out;
    EXPECT_TRUE(GZipHelper::ZipAll(source / "www", out / "www.zip"));
    return ReadAll(out / "www.zip");
}

// Takes the archive bytes as a parameter so that a broken archive can be packaged beside a valid
// version.txt.
support::ProgramOptions Packaged(const std::string& archive) {
    support::ProgramOptions options;
    options.assetFiles["www.zip"] = archive;
    options.assetFiles["version.txt"] = "version=1.0.2";
    return options;
}

class ArchiveStart : public ChainTest, public ::testing::WithParamInterface<engine::RuntimePlatform> {
protected:
    // The program receives its packaged files at construction, so the archive has to be built
    // before the boot in SetUp.
    ArchiveStart() : ChainTest(Packaged(PackedArchive())) {}
    void SetUp() override {
        ChainTest::SetUp();
        // Must follow the base SetUp, which turns the switch on. With it off the chain ends after
        // unpacking and contacts no server.
        AppConst::IsHotUpdateMode = false;
        engine::Application::SetPlatform(GetParam());
    }
    void TearDown() override {
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        ChainTest::TearDown();
    }
    bool Android() const { return GetParam() == engine::RuntimePlatform::Android; }
    std::string Folder() const { return Android() ? "www/android/" : "www/windows/"; }
};

TEST_P(ArchiveStart, TheFirstStartUnpacksTheArchiveAndTheSecondGoesStraightOn) {
    Start();
    EXPECT_EQ(completed, 1);
    EXPECT_THAT(Targets(), IsEmpty());
    EXPECT_THAT(progress, ElementsAre(5, 10));
    EXPECT_EQ(ReadAll(Data(Folder() + "ui/main.bytes")), "main");
    EXPECT_EQ(ReadAll(Data("version.txt")), "version=1.0.2");
    EXPECT_FALSE(std::filesystem::exists(Data("www.zip")));
    EXPECT_TRUE(program.Logged("[VersionUpdateMgr]Extract www.zip Inside Asset Complete Result : True"));
    EXPECT_TRUE(program.Logged("[VersionUpdateMgr]Extract Local version.txt Complete"));
    EXPECT_TRUE(program.Logged("[VersionUpdateMgr]All Extract Complete"));
    // Compares with the platform: the line is required on Android and forbidden on Windows.
    EXPECT_EQ(program.Logged("[VersionUpdateMgr]Clear Android External AssetZip"), Android());
    EXPECT_THAT(Errors(), IsEmpty());

    // Marks the end of the first start's log, so the searches below see only lines of the second.
    const int64_t end = static_cast<int64_t>(program.Log().size());
    progress.clear();
    Start();
    // The counter is not reset between the starts, so 2 means one completion for each.
    EXPECT_EQ(completed, 2);
    EXPECT_THAT(progress, IsEmpty());
    EXPECT_EQ(program.LineOf("[VersionUpdateMgr]Start Copy Asset Package", end), -1);
    EXPECT_EQ(program.LineOf("[VersionUpdateMgr]Start Extract Asset", end), -1);
}

// Runs each ArchiveStart test once per platform.
INSTANTIATE_TEST_SUITE_P(BothBranches, ArchiveStart,
                         ::testing::Values(engine::RuntimePlatform::Android, engine::RuntimePlatform::WindowsPlayer));

class BrokenArchiveStart : public ChainTest {
protected:
    BrokenArchiveStart() : ChainTest(Packaged("not a zip archive")) {}
};

TEST_F(BrokenArchiveStart, AFailedUnpackStopsWithItsErrorLineAndLeavesTheLoadingTextAsItWas) {
    AppConst::IsHotUpdateMode = false;
    Start();
    EXPECT_EQ(completed, 0);
    // The chain stops without completing, and this is the state that lets Settle return.
    EXPECT_FALSE(Mgr().IsRunning());
    EXPECT_TRUE(program.Logged("[VersionUpdateMgr]Extract www.zip Inside Asset Complete Result : False"));
    // The last loading text is still the one shown for unpacking; no later step replaced it.
    EXPECT_EQ(infos.back(), "解压资源包...");
    EXPECT_FALSE(Errors().empty());
    // The version file must not appear after a failed unpack, or the data folder would carry the
    // version of content it does not hold.
    EXPECT_FALSE(std::filesystem::exists(Data("version.txt")));
}

}  // namespace
}  // namespace update_test
