#pragma once
// A booted program with a small fixture package added, and probe windows and controllers that record their
// steps (with the game time of each) and run test hooks from inside any step.
#include <gtest/gtest.h>
#include "framework/app/App.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/AppObjConst.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Format.h"
#include "platform/toolkit/UIPackage.h"
#include "services/engine/LayerMaskConst.h"
#include "tests/support/ProgramHarness.h"
#include "ui/mgr/UIMgr.h"
#include "ui/window/BaseUI.h"
#include "ui/window/BaseUICtrl.h"

namespace ui_test {

// Components "com_a" .. "com_d" of 720 by 1280, and "com_buttons" with buttons at several depths.
inline constexpr const char* kFixturePackage = R"({
  "name": "T000_test", "id": "t000pkg1",
  "items": [
    { "id": "btn01", "name": "btn_plain", "type": "button", "width": 80, "height": 40,
      "children": [ { "kind": "button", "name": "inner", "width": 10, "height": 10 } ] },
    { "id": "com01", "name": "com_a", "type": "component", "width": 720, "height": 1280,
      "children": [ { "kind": "text", "name": "text_title", "text": "Hello", "width": 200, "height": 40 } ] },
    { "id": "com02", "name": "com_b", "type": "component", "width": 720, "height": 1280 },
    { "id": "com03", "name": "com_c", "type": "component", "width": 720, "height": 1280 },
    { "id": "com04", "name": "com_d", "type": "component", "width": 720, "height": 1280 },
    { "id": "com05", "name": "com_nested", "type": "component", "width": 300, "height": 300,
      "children": [ { "kind": "button", "name": "btn_deep", "width": 50, "height": 50 } ] },
    { "id": "com06", "name": "com_buttons", "type": "component", "width": 720, "height": 1280,
      "children": [ { "src": "ui://t000pkg1btn01", "name": "btn_top", "x": 100, "y": 100 },
                    { "src": "ui://t000pkg1com05", "name": "com_inner", "x": 300, "y": 300 },
                    { "kind": "text", "name": "text_info", "width": 10, "height": 10 } ] }
  ] })";

// Every step a probe window runs, in order: "<uiName>:<step>@<game time>" when timed, else "<uiName>:<step>".
struct StepLog {
    std::vector<std::string> steps;
    bool timed = false;
    void Add(const std::string& ui, const std::string& step) {
        steps.push_back(timed ? runtime::Format("{0}:{1}@{2:F2}", ui, step, engine::Time::GameTime())
                              : ui + ":" + step);
    }
    std::vector<std::string> Of(const std::string& ui) const {
        std::vector<std::string> out;
        for (const auto& s : steps) {
            if (s.rfind(ui + ":", 0) == 0)
                out.push_back(s);
        }
        return out;
    }
};

using Hook = std::function<void(class ProbeUI&)>;

struct ProbeSpec {
    std::string name;
    std::string assetName = "com_a";
    std::string packageName = "T000_test";
    std::function<void(UIInfo&)> declare = {};
    // Hooks by step name ("OnBind", "OnOpenBefore", "OnOpen", "OnClose", "Update", "OnDestroy", ...).
    std::map<std::string, Hook> hooks = {};
};

class ProbeUI : public BaseUI {
public:
    ProbeUI(std::shared_ptr<StepLog> log, ProbeSpec desc) : log(std::move(log)), desc(std::move(desc)) {}

    std::shared_ptr<StepLog> log;
    ProbeSpec desc;
    std::string nameSeenInSetUIInfo = "unset";
    int updates = 0;

protected:
    void Construct() override { uiName = desc.name; }
    void SetUIInfo(UIInfo& info) override {
        nameSeenInSetUIInfo = uiName;
        info.packageName = desc.packageName;
        info.assetName = desc.assetName;
        if (desc.declare)
            desc.declare(info);
    }
    void OnInit() override { Step("OnInit"); }
    void OnBind() override { Step("OnBind"); }
    void OnOpenBefore(const std::any&) override { Step("OnOpenBefore"); }
    void OnOpen(const std::any&) override { Step("OnOpen"); }
    void OnOpenUIAnimEnd() override { Step("OnOpenUIAnimEnd"); }
    void OnClose() override { Step("OnClose"); }
    void OnCloseUIAnimEnd() override { Step("OnCloseUIAnimEnd"); }
    void OnDestroy() override { Step("OnDestroy"); }
    void OnHide() override { Step("OnHide"); }
    void OnDisplay(const std::any&) override { Step("OnDisplay"); }
    void AddListener() override { Step("AddListener"); }
    void RemoveListener() override { Step("RemoveListener"); }

public:
    void Update() override {
        ++updates;
        Step("Update");
    }

private:
    void Step(const std::string& step) {
        log->Add(desc.name.empty() ? "?" : desc.name, step);
        const auto it = desc.hooks.find(step);
        if (it != desc.hooks.end()) {
            const Hook hook = it->second;  // the hook may replace the hooks
            hook(*this);
        }
    }
};

// A controller following the pattern of every window controller, for one probe window.
class ProbeCtrl : public BaseUICtrl {
public:
    ProbeCtrl(std::shared_ptr<StepLog> log, ProbeSpec desc) : log(std::move(log)), desc(std::move(desc)) {}

    std::shared_ptr<StepLog> log;
    ProbeSpec desc;
    std::shared_ptr<ProbeUI> ui;

    void OpenUI(const std::any& args) override {
        if (ui && !ui->IsDestroyed())
            return;
        ui = BaseUI::New<ProbeUI>(this, log, desc);
        ui->Open(args);
    }
    void CloseUI(const std::any&) override { CloseHeldUI(ui); }
};

// What the application dispatcher announced about windows: "<id>:<uiName>", and the world-click states.
struct Announcements {
    std::vector<std::string> windows;
    std::vector<bool> worldRaycast;
    std::shared_ptr<StepLog> log;

    void Listen() {
        for (AppMsgId id :
             {AppMsg::UIEvent_UIOpen, AppMsg::UIEvent_UIClose, AppMsg::UIEvent_UIDisplay, AppMsg::UIEvent_UIHide}) {
            AppDispatcher::Instance().AddListener(id,
                                                  AppDispatcher::OnEvent::Lambda(this, [this, id](const std::any& p) {
                                                      const auto ui = std::any_cast<std::shared_ptr<BaseUI>>(p);
                                                      windows.push_back(std::to_string(id.value) + ":" + ui->uiName);
                                                      if (log)
                                                          log->Add(ui->uiName, std::to_string(id.value));
                                                  }));
        }
        AppDispatcher::Instance().AddListener(AppMsg::WorldRaycast_EnableChange,
                                              AppDispatcher::OnEvent::Lambda(this, [this](const std::any& p) {
                                                  worldRaycast.push_back(std::any_cast<bool>(p));
                                              }));
    }
};

// The program and the probes; UITest boots it for each test, other tests boot it with their own options.
class UIProgram {
public:
    // The program goes first: its quit path still announces windows to the listeners below.
    ~UIProgram() { Shutdown(); }

    // Quits the program. The probes' hooks go first: they refer to the test's locals, which are gone by then,
    // and the quit path still closes (and may tick) the windows left open.
    void Shutdown() {
        for (const auto& made : probes) {
            if (auto ui = made.lock())
                ui->desc.hooks.clear();
        }
        program.reset();
    }

    void Boot(support::ProgramOptions options, const std::function<void(support::ProgramHarness&)>& beforeBoot = {}) {
        program = std::make_unique<support::ProgramHarness>(std::move(options));
        if (beforeBoot)
            beforeBoot(*program);
        program->Boot();
        // The main scene's loading bar covers the screen until the login: these tests start without it.
        program->StepSeconds(0.2);
        App::HideLoadingUI(false);
        ASSERT_NE(toolkit::UIPackage::AddPackageFromJson(kFixturePackage, "T000_test"), nullptr);
        mgr = UIMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        heard.log = log;
        heard.Listen();
    }

    std::shared_ptr<ProbeUI> Make(ProbeSpec desc) {
        auto ui = BaseUI::New<ProbeUI>(&ctrl, log, std::move(desc));
        probes.push_back(ui);
        return ui;
    }
    std::shared_ptr<ProbeUI> Open(ProbeSpec desc, const std::any& args = {}) {
        auto ui = Make(std::move(desc));
        ui->Open(args);
        return ui;
    }
    std::vector<std::string> Names(const std::vector<std::shared_ptr<BaseUI>>& list) const {
        std::vector<std::string> out;
        for (const auto& ui : list)
            out.push_back(ui->uiName);
        return out;
    }

    std::unique_ptr<support::ProgramHarness> program;
    UIMgr* mgr = nullptr;
    std::shared_ptr<StepLog> log = std::make_shared<StepLog>();
    ProbeCtrl ctrl{log, {}};
    Announcements heard;
    std::vector<std::weak_ptr<ProbeUI>> probes;
};

class UITest : public ::testing::Test, public UIProgram {
public:
    void SetUp() override { Boot({}); }
    void TearDown() override { Shutdown(); }
};

inline void Animated(UIInfo& info) {
    info.isNeedUIAnimation = true;
}

}  // namespace ui_test
