// The canvas layer: opening a 40-node dialog from its template and destroying it (target: under 150 µs), and one
// raycast at a screen point over three open pages of 40 graphics each (target: under 20 µs).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasComponents.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/RectTransformUtility.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Raycasters.h"

namespace {

// A dialog of 40 nodes: a content panel holding rows of a button (an image with a label) and an image.
nlohmann::json FortyNodeDialog() {
    // Thirteen rows of three nodes (row, label, icon) make 39, and the Content panel is the
    // fortieth; the Dialog root holds them all.
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < 13; ++i) {
        // Rows sit 75 apart and are 70 high, which leaves gaps of 5; y runs from 500 down to 500 -
        // 12 * 75 = -400.
        const float y = 500 - i * 75.0f;
        rows.push_back(
            {{"name", "row" + std::to_string(i)},
             {"rect", {{"anchoredPosition", {0, y}}, {"sizeDelta", {560, 70}}}},
             {"components",
              {{{"type", "Image"}}, {{"type", "Button"}, {"fields", {{"targetGraphic", {{"ref", ""}}}}}}}},
             {"children",
              {{{"name", "label"},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                {"components", {{{"type", "Text"}, {"fields", {{"text", "Row"}, {"raycastTarget", false}}}}}}},
               {{"name", "icon"},
                {"rect", {{"anchoredPosition", {-240, 0}}, {"sizeDelta", {50, 50}}}},
                {"components", {{{"type", "Image"}}}}}}}});
    }
    // Anchors at 0 and 1 with a zero sizeDelta stretch the root over its whole parent.
    return {{"name", "Dialog"},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
            {"children",
             {{{"name", "Content"},
               {"rect", {{"sizeDelta", {600, 1100}}}},
               {"components", {{{"type", "Image"}}}},
               {"children", rows}}}}};
}

// A page of 40 graphics spread over the screen.
nlohmann::json FortyGraphicPage(int page) {
    // The 39 items and the page's own image make 40 graphics. The page image is no raycast target,
    // so only the items can be hit.
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 39; ++i) {
        // The multipliers scatter the items and the page number shifts each page's pattern, with x
        // in -300 to 299 and y in -550 to 549. Item 10 of page 2 gets x = (530 + 34) % 600 - 300 =
        // 264 and y = (970 + 62) % 1100 - 550 = 482.
        const float x = static_cast<float>((i * 53 + page * 17) % 600) - 300;
        const float y = static_cast<float>((i * 97 + page * 31) % 1100) - 550;
        items.push_back({{"name", "g" + std::to_string(i)},
                         {"rect", {{"anchoredPosition", {x, y}}, {"sizeDelta", {80, 60}}}},
                         {"components", {{{"type", "Image"}}}}});
    }
    return {{"name", "Page" + std::to_string(page)},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
            {"components", {{{"type", "Image"}, {"fields", {{"raycastTarget", false}}}}}},
            {"children", items}};
}

// An engine with an event system and an empty canvas to put pages under. The engine is built in
// the initialiser list, so it exists before the constructor's body creates objects, and each
// benchmark makes a scene of its own outside its timed loop.
struct CanvasScene {
    CanvasScene() : engine(engine::EngineOptions{}) {
        // Silences the log's console output, which would otherwise add to the timings and mix with
        // the printed results.
        engine::Debug::SetConsoleOutput(false);
        canvas::RegisterComponents();
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::InputEventSystem>();
        events->AddComponent<engine::StandardInputModule>();
        root = canvas::RectTransform::CreateObject("Canvas");
        root->AddComponent<canvas::Canvas>();
        root->AddComponent<canvas::CanvasScaler>();
        root->AddComponent<engine::GraphicRaycaster>();
    }
    engine::Engine engine;
    engine::GameObject* root = nullptr;
};

void BM_CanvasOpenAndDestroyA40NodeDialog(benchmark::State& state) {
    CanvasScene scene;
    // Built once before the loop, so the figure covers making and destroying the objects and not
    // reading the JSON.
    const auto dialog = engine::BuildTemplate(FortyNodeDialog());
    int opened = 0;
    for (auto _ : state) {
        engine::GameObject* page = engine::Instantiate(*dialog, scene.root->transform());
        engine::Destroy(page);
        // The memory goes in the frame's last step, as in the program; a frame every 100 pages keeps it bounded.
        if (++opened % 100 == 0) {
            // The frame is left out of the measured time, so the figure holds the Destroy call but
            // not the work the frame does afterwards. Pausing has a cost of its own, which one
            // pause per 100 pages spreads thin.
            state.PauseTiming();
            scene.engine.Tick(1.0f / 60);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CanvasOpenAndDestroyA40NodeDialog);

void BM_CanvasRaycastOverThreePagesOf40Graphics(benchmark::State& state) {
    CanvasScene scene;
    engine::GameObject* top = nullptr;
    // Pages are added in order under the same root, so top ends up as page 2, the last one.
    for (int page = 0; page < 3; ++page)
        top = engine::Instantiate(*engine::BuildTemplate(FortyGraphicPage(page)), scene.root->transform());
    // Runs one frame before the timing starts, so the new objects' first-frame work stays out of
    // the loop.
    scene.engine.Tick(1.0f / 60);
    engine::InputEventSystem* system = engine::InputEventSystem::current();
    engine::PointerEventData data(system);
    // Over a graphic of the top page.
    const auto* first = canvas::RectTransform::Of(top->transform()->GetChild(0)->gameObject());
    data.position = canvas::RectTransformUtility::ScreenRect(*first).center();
    // Declared outside the loop, so the passes share one vector and its size can be read
    // afterwards.
    std::vector<engine::RaycastResult> hits;
    for (auto _ : state) {
        system->RaycastAll(data, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    // Shows the hit count of the last pass beside the time; a zero would mean that the cast
    // measured an empty spot.
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_CanvasRaycastOverThreePagesOf40Graphics);

}  // namespace
