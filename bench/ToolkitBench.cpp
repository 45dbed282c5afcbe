// The toolkit and the tween runner: building a component of 20 children from its package, one runner step with
// 1,000 running tweens, and a hit test over 500 objects.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/GKinds.h"
#include "platform/toolkit/GRoot.h"
#include "platform/toolkit/TapRouter.h"
#include "platform/toolkit/UIPackage.h"
#include "platform/tween/Tweens.h"

namespace {

// Builds the package text with one component, one controller and 20 children. The kinds cycle
// through text, image, graph and loader, so each occurs five times, and the names run from c0 to
// c19.
std::string TwentyChildren() {
    std::string children;
    for (int i = 0; i < 20; ++i) {
        // The comma goes before each child but the first, as JSON allows no trailing one.
        if (i)
            children += ",";
        const char* kind = i % 4 == 0 ? "text" : i % 4 == 1 ? "image" : i % 4 == 2 ? "graph" : "loader";
        children += R"({"kind":")" + std::string(kind) + R"(","name":"c)" + std::to_string(i) +
                    R"(","x":10,"y":20,"width":100,"height":30,"text":"label"})";
    }
    return R"({"name":"Bench","id":"bench001","items":[{"id":"com01","name":"com_twenty","width":720,"height":1280,)"
           R"("controllers":[{"name":"cont","pages":["a","b"]}],"children":[)" +
           children + "]}]}";
}

void BM_ToolkitCreateComponentOf20Children(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine e(engine::EngineOptions{});
    // Added once before the loop, so reading the package text isn't timed. The names "Bench" and
    // "com_twenty" used below must match those in TwentyChildren.
    toolkit::UIPackage::AddPackageFromJson(TwentyChildren(), "UI/Bench");
    for (auto _ : state) {
        // The pointer goes out of scope in each pass, so letting go of the object is timed along
        // with its creation.
        toolkit::GObjectPtr made = toolkit::UIPackage::CreateObject("Bench", "com_twenty");
        benchmark::DoNotOptimize(made.get());
    }
    toolkit::UIPackage::RemoveAllPackages();
}
BENCHMARK(BM_ToolkitCreateComponentOf20Children);

void BM_TweenStepWith1000Running(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine e(engine::EngineOptions{});
    // Sized once and never grown: the tween callbacks hold references to the elements, which a
    // reallocation would leave dangling.
    std::vector<float> values(1000);
    for (float& v : values) {
        tween::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
            ->SetLoops(-1, tween::LoopType::Yoyo);
    }
    e.Tick(1.0f / 60);
    for (auto _ : state)
        tween::Tweens::Step();
    // Each step counts as 1,000 items, so the reported rate is per tween.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenStepWith1000Running);

// Ten windows with 49 images each make the 500 objects, stacked so that the windows cover the same
// area.
void BM_ToolkitHitTestOver500Objects(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine e(engine::EngineOptions{});
    toolkit::GRoot* root = toolkit::GRoot::inst();
    for (int w = 0; w < 10; ++w) {
        auto window = std::make_shared<toolkit::GComponent>();
        window->SetSize(720, 1280);
        window->SetOpaque(false);
        root->AddChild(window);
        for (int i = 0; i < 49; ++i) {
            auto o = std::make_shared<toolkit::GImage>();
            // Multiplying and wrapping scatters the images: number 20 lands at x 40 and y 620.
            // With x at most 699 and a width of 10, no image reaches x 715, so the tested point
            // misses them all and no image can end the search early.
            o->SetXY(static_cast<float>((i * 37) % 700), static_cast<float>((i * 91) % 1200));
            o->SetSize(10, 10);
            window->AddChild(o);
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(toolkit::TapRouter::HitTest({715, 1275}));
    root->Dispose();
}
BENCHMARK(BM_ToolkitHitTestOver500Objects);

}  // namespace
