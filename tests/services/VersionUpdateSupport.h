#pragma once
// The booted program with the update chain driven by hand against a loopback asset server serving a folder:
// development mode off, the hot-update switch on, the asset address on the loopback server, short time-outs.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/AppConst.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/module/ModuleMgr.h"
#include "platform/engine/Debug.h"
#include "server/NetConst.h"
#include "services/hotupdate/DownloadCheck.h"
#include "services/hotupdate/VersionUpdateMgr.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/ProgramHarness.h"
#include "ui/common/CommonWindowUICtrl.h"

namespace update_test {

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One "abfiles.txt" line of the content: name=md5=size.
inline std::string ListLine(const std::string& name, const std::string& content) {
    return name + "=" + DownloadCheck::Md5Hex(content) + "=" + std::to_string(content.size());
}

class ChainTest : public ::testing::Test {
protected:
    explicit ChainTest(support::ProgramOptions options = {}) : program(std::move(options)) {}

    void SetUp() override {
        program.Boot();
        program.StepFrames(10);
        AppConst::IsDevelopMode = false;
        AppConst::IsHotUpdateMode = true;
        server.ServeFolder("/assets/", served.Path());
        NetConst::AssetsWebUrl = server.Url("/assets/");
        VersionUpdateMgr::RequestTimeout = 1;
        AppDispatcher::Instance().AddListener(AppMsg::UI_SetLoadingUIProgress,
                                              AppDispatcher::OnEvent::Lambda(this, [this](const std::any& p) {
                                                  progress.push_back(std::any_cast<int32_t>(p));
                                              }));
        AppDispatcher::Instance().AddListener(AppMsg::UI_SetLoadingUIInfo,
                                              AppDispatcher::OnEvent::Lambda(this, [this](const std::any& p) {
                                                  infos.push_back(std::any_cast<std::string>(p));
                                              }));
        engine::Debug::ClearCaptured();
    }
    void TearDown() override { VersionUpdateMgr::RequestTimeout = 15; }

    VersionUpdateMgr& Mgr() { return *VersionUpdateMgr::Instance(); }
    std::string Data(const std::string& relative) const { return program.DataDir() + "/" + relative; }
    void WriteData(const std::string& relative, const std::string& content) const {
        std::filesystem::create_directories(std::filesystem::path(Data(relative)).parent_path());
        std::ofstream(Data(relative), std::ios::binary | std::ios::trunc) << content;
    }
    // Local data as a previous start left it: the version and the platform list.
    void Installed(const std::string& version, const std::vector<std::string>& lines) {
        WriteData("version.txt", version);
        std::string list;
        for (const auto& line : lines)
            list += line + "\n";
        WriteData("www/android/abfiles.txt", list);
    }

    CommonWindowUICtrl& Dialogs() {
        return *std::dynamic_pointer_cast<CommonWindowUICtrl>(
            ModuleMgr::Instance().uiCtrlDict.at("CommonWindowUICtrl"));
    }
    bool PromptShown() {
        const auto& ctrls = ModuleMgr::Instance().uiCtrlDict;
        return ctrls.count("CommonWindowUICtrl") && Dialogs().ui && !Dialogs().ui->isClose;
    }

    // Starts the chain and steps frames until it completes, fails or waits at the prompt.
    void Start() {
        Mgr().StartUpProcess([this] { ++completed; });
        Settle();
    }
    void Settle() {
        EXPECT_TRUE(support::TickUntil(program.Engine(), [this] {
            VersionUpdateMgr* mgr = VersionUpdateMgr::Instance();
            return completed > 0 || !mgr || !mgr->IsRunning() || PromptShown();
        }));
    }
    // Waits out the dialog's opening and taps its affirm button.
    void Affirm() {
        ASSERT_TRUE(PromptShown());
        program.StepSeconds(0.5);
        ASSERT_NE(program.TapUI("System.com_commonWindow.btn_positiveSmall"), nullptr);
        Settle();
    }
    // The cancel button lies under the affirm one in the package's layout: its click is raised directly.
    void Cancel() {
        ASSERT_TRUE(PromptShown());
        program.StepSeconds(0.5);
        toolkit::EventContext context;
        Dialogs().ui->ui->btn_negative->onClick.Call(context);
        Settle();
    }
    std::vector<std::string> Targets() const {
        std::vector<std::string> targets;
        for (const auto& request : server.Requests())
            targets.push_back(request.target);
        return targets;
    }
    static std::vector<std::string> Errors() { return support::ErrorLines(); }

    support::ProgramHarness program;
    engine_test::TempFolder served;
    support::LoopbackHttpServer server;
    std::vector<int32_t> progress;
    std::vector<std::string> infos;
    int completed = 0;
};

}  // namespace update_test
