// The window manager: opening and closing a masked window without animation once the mask pool is warm, and
// one tick walk over 20 ticking windows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/UIPackage.h"
#include "platform/tween/Tweens.h"
#include "ui/mgr/UIMgr.h"
#include "ui/window/BaseUI.h"

namespace {

// The package name and the item name "com_window" must stay equal to packageName and assetName in
// BenchUI::SetUIInfo.
constexpr const char* kPackage = R"({"name": "B000_bench", "id": "b000pkg1", "items": [
    {"id": "com01", "name": "com_window", "type": "component", "width": 720, "height": 1280,
     "children": [{"kind": "button", "name": "btn_close", "width": 80, "height": 80},
                  {"kind": "text", "name": "text_title", "width": 300, "height": 40}]}]})";

// A window whose hooks are empty, so the timings show the manager's own work. Only Update does
// something, and that is to count its calls.
class BenchUI : public BaseUI {
public:
    // Masked is for the open and close benchmark, tick for the walk; the two flags are handed on
    // through SetUIInfo.
    explicit BenchUI(bool masked, bool tick = false) : masked_(masked), tick_(tick) {}
    int updates = 0;
    void Update() override { ++updates; }

protected:
    void Construct() override { uiName = "BenchUI"; }
    void SetUIInfo(UIInfo& info) override {
        info.packageName = "B000_bench";
        info.assetName = "com_window";
        info.layerType = UILayerType::Top;
        info.isNeedUIMask = masked_;
        info.isClosetWorldRaycast = masked_;
        info.isTickUpdate = tick_;
    }
    void OnInit() override {}
    void OnBind() override {}
    void OnOpenBefore(const std::any&) override {}
    void OnOpen(const std::any&) override {}
    void OnClose() override {}
    void OnHide() override {}
    void OnDisplay(const std::any&) override {}
    void AddListener() override {}
    void RemoveListener() override {}

private:
    bool masked_;
    bool tick_;
};

// Sets up what both benchmarks need and takes it down again, so each starts with a new engine and
// its own package registration.
struct UIBenchProgram {
    UIBenchProgram() {
        engine::Debug::SetConsoleOutput(false);
        // The engine comes first, ahead of the tweens, the window manager and the package.
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{});
        tween::Tweens::Init();
        mgr = UIMgr::Instance();
        mgr->Init();
        toolkit::UIPackage::AddPackageFromJson(kPackage, "B000_bench");
    }
    ~UIBenchProgram() {
        // The windows are disposed while the engine still exists; resetting the engine first would
        // turn that order round.
        mgr->DisposeAllUI();
        engine.reset();
    }
    std::unique_ptr<engine::Engine> engine;
    UIMgr* mgr = nullptr;
};

void BM_UIOpenAndCloseMaskedWindow(benchmark::State& state) {
    UIBenchProgram program;
    // Opening and closing one masked window before the loop fills the mask pool, so creating the
    // first mask isn't timed.
    auto warm = BaseUI::New<BenchUI>(nullptr, true);
    warm->Open();
    warm->Close();
    for (auto _ : state) {
        // A new window is made in each pass, so its construction is measured together with opening
        // and closing.
        auto ui = BaseUI::New<BenchUI>(nullptr, true);
        ui->Open();
        ui->Close();
    }
    // Every opening reused the one pooled mask.
    state.counters["pooled_masks"] = static_cast<double>(program.mgr->uiMaskPool.size());
}
BENCHMARK(BM_UIOpenAndCloseMaskedWindow);

void BM_UITickWalkOver20Windows(benchmark::State& state) {
    UIBenchProgram program;
    // Holds a shared pointer to each window, so all 20 stay alive throughout the loop.
    std::vector<std::shared_ptr<BenchUI>> windows;
    for (int i = 0; i < 20; ++i) {
        // Unmasked and ticking, so no mask work is mixed into the setup.
        windows.push_back(BaseUI::New<BenchUI>(nullptr, false, true));
        windows.back()->Open();
    }
    for (auto _ : state)
        program.mgr->Update();
    // One walk counts as 20 items, which makes the rate a figure per window.
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_UITickWalkOver20Windows);

}  // namespace
