// With development mode off, the main scene runs the update chain against the asset server (https, verified)
// before it loads its assets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>

#include "framework/app/AppConst.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/module/ModuleMgr.h"
#include "services/hotupdate/DownloadCheck.h"
#include "services/hotupdate/VersionUpdateMgr.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/ProgramHarness.h"
#include "tests/support/TestCertificates.h"
#include "ui/common/CommonWindowUICtrl.h"

namespace {

using ::testing::Contains;

// Sends asset requests to the loopback server on this port and names the test certificate
// authority, so that the server's certificate passes verification.
support::ProgramOptions WithAssetHost(uint16_t port) {
    support::ProgramOptions options;
    options.settings["AssetHost"] = "127.0.0.1:" + std::to_string(port);
    options.settings["TlsCaFile"] = support::TestCertificates::Get().caFile;
    return options;
}

// The parent folders are made first because ofstream does not create them. The stream is a
// temporary that closes at the end of its statement, so the content is on disk when this returns.
void Write(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// The server offers 1.0.6 and the data folder holds 1.0.5. The scene must ask, download the
// changed bundle after the tap, and only then load its assets.
TEST(HotUpdateStart, TheMainSceneRunsTheChainAndGoesOnToTheAssets) {
    engine_test::TempFolder served;
    const std::string file = "new main";
    served.Write("version.txt", "version=1.0.6");
    // A line holds path, MD5 and size. The local list below names the same path with another sum
    // and size, which marks the bundle as changed.
    served.Write("www/android/abfiles.txt",
                 "ui/main.bytes=" + DownloadCheck::Md5Hex(file) + "=" + std::to_string(file.size()));
    served.Write("www/android/ui/main.bytes", file);
    support::LoopbackHttpServer server(support::ServerTls::Trusted);
    server.ServeFolder("/assets/debug/", served.Path());

    // Built after the server because it needs the port, and so destroyed before it.
    support::ProgramHarness program(WithAssetHost(server.Port()));
    Write(program.DataDir() + "/version.txt", "version=1.0.5");
    Write(program.DataDir() + "/www/android/abfiles.txt", "ui/main.bytes=old=3\n");
    std::vector<int32_t> progress;
    program.Boot();
    // Set after Boot but before the first tick, in time for the main scene's choice.
    AppConst::IsDevelopMode = false;
    AppConst::IsHotUpdateMode = true;
    AppDispatcher::Instance().AddListener(AppMsg::UI_SetLoadingUIProgress,
                                          AppDispatcher::OnEvent::Lambda(&progress, [&progress](const std::any& p) {
                                              progress.push_back(std::any_cast<int32_t>(p));
                                          }));
    // The reference stays valid only while uiCtrlDict holds the controller.
    auto& dialogs =
        *std::dynamic_pointer_cast<CommonWindowUICtrl>(ModuleMgr::Instance().uiCtrlDict.at("CommonWindowUICtrl"));
    // Ticks until the dialog opens, as the answer over the network takes no fixed number of
    // frames.
    ASSERT_TRUE(support::TickUntil(program.Engine(), [&] { return dialogs.ui && !dialogs.ui->isClose; }));
    EXPECT_FALSE(program.Logged("[MainScene]Init Assets"));
    program.StepSeconds(0.5);
    ASSERT_NE(program.TapUI("System.com_commonWindow.btn_positiveSmall"), nullptr);
    ASSERT_TRUE(support::TickUntil(program.Engine(), [&] { return program.Logged("[MainScene]Init Assets"); }));
    program.StepSeconds(0.5);
    EXPECT_THAT(progress, Contains(89));
    EXPECT_THAT(progress, Contains(20));
    EXPECT_LT(program.LineOf("[VersionUpdateMgr]Hot Update Complete"), program.LineOf("[MainScene]Init Assets"));
    std::ifstream in(program.DataDir() + "/www/android/ui/main.bytes");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, file);
    EXPECT_EQ(server.Requests().front().target, "/assets/debug/version.txt");
}

}  // namespace
