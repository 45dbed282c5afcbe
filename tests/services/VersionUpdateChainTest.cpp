// The update chain against a loopback asset server: version check, list, prompt, verified downloads, failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "services/codec/MD5EncryptUtil.h"
#include "tests/services/VersionUpdateSupport.h"

namespace update_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The failure text shown to the player. It is the same for every failed request; the details go to
// the error log.
const char* const Failed = "下载失败，请检查网络状态。";

class UpdateChain : public ChainTest {
protected:
    // Three files to download (a changed, b differing only in the letter case of its MD5 text, c new) and one
    // unchanged; the server list has CR LF line ends.
    void ThreeChangedFiles() {
        // A list line is path=MD5=size. The installed list gives b.bytes the digest of the served
        // "bee", but in other letter case, and b.bytes is still downloaded. The comparison is
        // therefore between the texts of the two lists.
        Installed("version=1.0.5",
                  {ListLine("a.bytes", "old a"), "ui/b.bytes=" + MD5EncryptUtil::GetStringMD5("bee") + "=3",
                   ListLine("d.bytes", "dee")});
        WriteData("www/android/a.bytes", "old a");
        WriteData("www/android/ui/b.bytes", "old b");
        WriteData("www/android/d.bytes", "dee");
        served.Write("version.txt", "version=1.0.7\n");
        // The last line has no line end, so the list is also read without a closing one.
        served.Write("www/android/abfiles.txt", ListLine("a.bytes", "new a!") + "\r\n" + ListLine("ui/b.bytes", "bee") +
                                                    "\r\n" + ListLine("c.bytes", "sea") + "\r\n" +
                                                    ListLine("d.bytes", "dee"));
        served.Write("www/android/a.bytes", "new a!");
        served.Write("www/android/ui/b.bytes", "bee");
        served.Write("www/android/c.bytes", "sea");
    }
};

TEST_F(UpdateChain, ChangedFilesAreDownloadedAfterThePromptAndTheListsWrittenLast) {
    ThreeChangedFiles();
    Start();
    // Ends the test if no dialog opened, because the lines below use it.
    ASSERT_TRUE(PromptShown());
    const auto ui = Dialogs().ui;
    // 12 is the sum of the listed sizes of the three changed files: 6 + 3 + 3.
    EXPECT_EQ(ui->content(), "检测到有12B资源更新，是否更新？");
    EXPECT_EQ(ui->confirmTitle(), "更新");
    EXPECT_EQ(ui->cancelTitle(), "退出");
    EXPECT_FALSE(ui->isShowClose());
    EXPECT_EQ(program.OpenWindows()["System"], std::vector<std::string>{ui->uiName});
    // Nothing is replaced while the prompt is still open.
    EXPECT_EQ(ReadAll(Data("www/android/a.bytes")), "old a");

    Affirm();
    EXPECT_EQ(completed, 1);
    // The files come in the order of the server's list, and d.bytes is not requested.
    EXPECT_THAT(Targets(),
                ElementsAre("/assets/version.txt", "/assets/www/android/abfiles.txt", "/assets/www/android/a.bytes",
                            "/assets/www/android/ui/b.bytes", "/assets/www/android/c.bytes"));
    // One value for each finished file.
    EXPECT_THAT(progress, ElementsAre(36, 62, 89));
    EXPECT_EQ(ReadAll(Data("www/android/a.bytes")), "new a!");
    EXPECT_EQ(ReadAll(Data("www/android/ui/b.bytes")), "bee");
    EXPECT_EQ(ReadAll(Data("www/android/c.bytes")), "sea");
    EXPECT_EQ(ReadAll(Data("version.txt")), "version=1.0.7\n");
    // The list is saved byte for byte as served, CR LF included.
    EXPECT_EQ(ReadAll(Data("www/android/abfiles.txt")), ReadAll(served / "www/android/abfiles.txt"));
    EXPECT_EQ(AppConst::LocalAssetVersions, (std::vector<std::string>{"1", "0", "7"}));
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_TRUE(program.Logged("[VersionUpdateMgr]AssetVersion Info:LocalVersion: 1.0.5 | ServerVersion: 1.0.7"));
    EXPECT_TRUE(program.Logged("[VersionUpdateMgr]Hot Update Complete"));
    // Downloads go to a temporary name beside the target, and it must be gone once the file is in
    // place.
    EXPECT_FALSE(std::filesystem::exists(Data("www/android/a.bytes.download")));
}

TEST_F(UpdateChain, OnlyTheThirdNumberDecidesAndANothingListCompletesWithoutAsking) {
    struct Case {
        std::string local;
        std::string server;
        std::vector<std::string> targets;
    };
    // 2.0.4 against 1.0.5 is no update, because 4 is below 5 and the first two numbers are not
    // looked at. In the third case 6 is above 5, so the list is fetched, but it brings nothing
    // new.
    const std::vector<Case> cases = {
        {"version=1.0.5", "version=2.0.4", {"/assets/version.txt"}},
        {"version=1.0.5", "version=1.0.5", {"/assets/version.txt"}},
        // The list names only what is there already: lengths add up to 0.
        {"version=1.0.5", "version=1.0.6", {"/assets/version.txt", "/assets/www/android/abfiles.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        // All rounds run on one fixture, so the counter is set back each time.
        completed = 0;
        Installed(c.local, {ListLine("d.bytes", "dee")});
        served.Write("version.txt", c.server);
        served.Write("www/android/abfiles.txt", ListLine("d.bytes", "dee"));
        // The server keeps the requests of earlier rounds. Their number is noted here so that they
        // can be erased from the front before comparing.
        const size_t before = server.Requests().size();
        Start();
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(PromptShown());
        std::vector<std::string> targets = Targets();
        targets.erase(targets.begin(), targets.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(targets, c.targets);
        // Even in the third case the old version stays on disk, since the lists are written only
        // after downloads.
        EXPECT_EQ(ReadAll(Data("version.txt")), c.local);
    }
}

TEST_F(UpdateChain, AFailureOnTheSecondFileKeepsTheFirstTheOldSecondAndBothLists) {
    ThreeChangedFiles();
    // b.bytes is still in the server's list, so the player is asked and a.bytes arrives before the
    // 404 comes.
    std::filesystem::remove(served / "www/android/ui/b.bytes");
    const std::string oldList = ReadAll(Data("www/android/abfiles.txt"));
    Start();
    Affirm();
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(Mgr().IsRunning());
    EXPECT_EQ(ReadAll(Data("www/android/a.bytes")), "new a!");
    EXPECT_EQ(ReadAll(Data("www/android/ui/b.bytes")), "old b");
    // The chain stops at the failed file and does not go on to c.bytes.
    EXPECT_FALSE(std::filesystem::exists(Data("www/android/c.bytes")));
    // Both lists still describe the old state although a.bytes is already new on disk, so the
    // update is not taken as done.
    EXPECT_EQ(ReadAll(Data("version.txt")), "version=1.0.5");
    EXPECT_EQ(ReadAll(Data("www/android/abfiles.txt")), oldList);
    // Only the first file was finished, so there is only its value.
    EXPECT_THAT(progress, ElementsAre(36));
    EXPECT_EQ(infos.back(), Failed);
    const std::string url = server.Url("/assets/www/android/ui/b.bytes");
    // The line holds the address, the status line, the code and the body of the response.
    EXPECT_THAT(Errors(), ElementsAre("[VersionUpdateMgr]WebRequest Failed: " + url +
                                      " Error: HTTP/1.1 404 Not Found Code: 404 Text: not found"));
}

TEST_F(UpdateChain, CorruptShortAndStalledDownloadsFailAndKeepTheOldFile) {
    struct Case {
        std::string name;
        support::HttpRoute route;
        std::string error;  // the part of the error line after the address
    };
    support::HttpRoute corrupt;
    // Both texts have 6 bytes, so a size check passes and only the digest shows the damage.
    corrupt.body = "new a?";  // the listed size, another digest
    support::HttpRoute cut;
    cut.body = "new a!";
    // Two of the six bytes are sent.
    cut.sendOnly = 2;
    // Copied from the cut route, so it also sends only part of the body, but then the request ends
    // in a timeout.
    support::HttpRoute stalled = cut;
    stalled.stall = true;
    support::HttpRoute longer;
    longer.body = "new a!!!";
    support::HttpRoute huge;
    // 102400 bytes, above the 65536 named in the error. The request itself fails, with code 0,
    // before the size is compared with the list.
    huge.bodySize = 100 * 1024;
    const std::vector<Case> cases = {
        {"corrupt", corrupt,
         " Error: MD5 " + DownloadCheck::Md5Hex("new a?") + " differs from the listed " +
             DownloadCheck::Md5Hex("new a!") + " Code: 200 Text: "},
        {"short", cut, ""},
        {"stalled", stalled, " Error: Request timeout Code: 0 Text: "},
        {"longer", longer, " Error: received 8 bytes, listed 6 Code: 200 Text: "},
        {"huge", huge, " Error: The response is larger than 65536 bytes Code: 0 Text: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completed = 0;
        progress.clear();
        // Writes the installed and served files again, so each round starts from the old a.bytes
        // and the old lists.
        ThreeChangedFiles();
        // Takes the place of the served a.bytes, which is the first download, so no progress may
        // be reported.
        server.Route("/assets/www/android/a.bytes", c.route);
        // Only the error of this round may be counted below.
        engine::Debug::ClearCaptured();
        Start();
        Affirm();
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(ReadAll(Data("www/android/a.bytes")), "old a");
        // The temporary file is removed after a failure too.
        EXPECT_FALSE(std::filesystem::exists(Data("www/android/a.bytes.download")));
        EXPECT_EQ(ReadAll(Data("version.txt")), "version=1.0.5");
        EXPECT_THAT(progress, IsEmpty());
        EXPECT_EQ(infos.back(), Failed);
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        const std::string start = "[VersionUpdateMgr]WebRequest Failed: " + server.Url("/assets/www/android/a.bytes");
        EXPECT_EQ(errors[0].substr(0, start.size()), start);
        // The short case names no text, so only the start of its line is checked.
        if (!c.error.empty()) {
            EXPECT_EQ(errors[0].substr(start.size()), c.error);
        }
    }
}

TEST_F(UpdateChain, AFailedVersionRequestStopsTheChainBeforeAnyPrompt) {
    ThreeChangedFiles();
    std::filesystem::remove(served / "version.txt");
    Start();
    // Without the server's version the chain does not complete, while a failed list request lets
    // it complete.
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(PromptShown());
    EXPECT_FALSE(Mgr().IsRunning());
    EXPECT_EQ(infos.back(), Failed);
    EXPECT_THAT(Errors(), ElementsAre("[VersionUpdateMgr]WebRequest Failed: " + server.Url("/assets/version.txt") +
                                      " Error: HTTP/1.1 404 Not Found Code: 404 Text: not found"));
}

// A list that cannot be had, or cannot be read, leaves nothing to download: the chain completes without a
// prompt, writes neither local file, and the next start asks again.
TEST_F(UpdateChain, AFailedOrUnusableListCompletesTheChainWithNothingDownloaded) {
    struct Case {
        std::string name;
        std::optional<std::string> list;  // none: the list is missing on the server
        std::string error;                // the error line after the address
    };
    // One bad size makes the whole list unusable: the valid a.bytes line before it does not lead
    // to a download either.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, " Error: HTTP/1.1 404 Not Found Code: 404 Text: not found"},
        {"bad size", ListLine("a.bytes", "new a!") + "\nc.bytes=abc=12kb\n",
         " Error: the size of \"c.bytes\" in the file list is not a byte count: 12kb Code: 200 Text: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completed = 0;
        ThreeChangedFiles();
        // Read after the set-up has written the installed list, for the comparison at the end of
        // the round.
        const std::string oldList = ReadAll(Data("www/android/abfiles.txt"));
        // The set-up has just written a good list, which is now replaced or removed.
        if (c.list)
            served.Write("www/android/abfiles.txt", *c.list);
        else
            std::filesystem::remove(served / "www/android/abfiles.txt");
        engine::Debug::ClearCaptured();
        const size_t before = server.Requests().size();
        Start();
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(PromptShown());
        EXPECT_FALSE(Mgr().IsRunning());
        EXPECT_TRUE(program.Logged("[VersionUpdateMgr]Hot Update Complete"));
        std::vector<std::string> targets = Targets();
        targets.erase(targets.begin(), targets.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_THAT(targets, ElementsAre("/assets/version.txt", "/assets/www/android/abfiles.txt"));
        EXPECT_EQ(ReadAll(Data("www/android/a.bytes")), "old a");
        EXPECT_EQ(ReadAll(Data("version.txt")), "version=1.0.5");
        EXPECT_EQ(ReadAll(Data("www/android/abfiles.txt")), oldList);
        EXPECT_THAT(infos, Contains(Failed));
        // A list that arrives but cannot be read is logged as a failed request too, with code 200.
        EXPECT_THAT(Errors(), ElementsAre("[VersionUpdateMgr]WebRequest Failed: " +
                                          server.Url("/assets/www/android/abfiles.txt") + c.error));
    }
}

TEST_F(UpdateChain, CancellingThePromptQuits) {
    ThreeChangedFiles();
    Start();
    Cancel();
    EXPECT_EQ(completed, 0);
    // Quitting is seen through its log line. The chain does not count as completed, and the old
    // files stay.
    EXPECT_TRUE(program.Logged("[GameMgr]QuitGame"));
    EXPECT_EQ(ReadAll(Data("www/android/a.bytes")), "old a");
}

}  // namespace
}  // namespace update_test
