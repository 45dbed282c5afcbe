// Pooled copies handed out and given back, a heavy-timer step and a 2D raycast over many colliders.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HeapAllocations.h"
#include "framework/pool/GObjectsPool.h"
#include "framework/timer/HeavyTimer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Raycasters.h"
#include "services/res/DynamicAssetLoader.h"
#include "services/res/ResMgr.h"

namespace {

// A running engine on the packaged assets for one benchmark.
class BenchEngine {
public:
    // mkdtemp replaces the X characters in place, so the path is held in a writable string and
    // dir_ has the final name by the time the options copy it. A failure is only recorded: the
    // engine is still built, and callers must test ok() before they go on.
    BenchEngine() {
        engine::Debug::SetConsoleOutput(false);
        dir_ = (std::filesystem::temp_directory_path() / "glimwick-bench-XXXXXX").string();
        ok_ = ::mkdtemp(dir_.data()) != nullptr;
        engine::EngineOptions options;
        options.dataDir = dir_;
        options.assetsDir = GLIMWICK_ASSETS_DIR;
        engine_ = std::make_unique<engine::Engine>(options);
    }
    // The engine goes first, while its data folder still exists. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    ~BenchEngine() {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    bool ok() const { return ok_; }
    engine::Engine& get() { return *engine_; }

private:
    std::string dir_;
    bool ok_ = false;
    std::unique_ptr<engine::Engine> engine_;
};

void BM_GObjectsPoolGetRelease(benchmark::State& state) {
    BenchEngine bench;
    if (!bench.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        // The block ends the pool's life before ResMgr is disposed of, and the engine, declared
        // earlier, outlives both.
        GObjectsPool pools;
        engine::GameObject* getRoot = engine::GameObject::Create("GetRoot");
        engine::GameObject* releaseRoot = engine::GameObject::Create("ReleaseRoot");
        pools.InitRoot(releaseRoot->transform(), getRoot->transform());
        pools.m_loader = std::make_shared<DynamicAssetLoader>();
        const std::string path = "Preset/EngineEventSystem/EngineEventSystem";
        // Each copy is given back before the next is asked for, the same pattern as the timed
        // loop, so the first load and early growth fall outside the count.
        for (int i = 0; i < 10; ++i)
            pools.Release(pools.Get(path));  // warm-up
        const int64_t before = HeapAllocations();
        for (auto _ : state) {
            engine::GameObject* go = pools.Get(path);
            pools.Release(go);
            benchmark::DoNotOptimize(go);
        }
        state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(HeapAllocations() - before) /
                                                         static_cast<double>(state.iterations()));
        pools.Dispose();
    }
    // Asks first, so only an instance that already exists is disposed of.
    if (ResMgr::HasInstance())
        ResMgr::Instance().Dispose();
}
BENCHMARK(BM_GObjectsPoolGetRelease);

// One engine frame whose heavy timer holds 1,000 tasks, 10 of them due every frame.
void BM_HeavyTimerStep1000Tasks10Due(benchmark::State& state) {
    BenchEngine bench;
    if (!bench.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    HeavyTimer* timer = engine::GameObject::Create("Heavy")->AddComponent<HeavyTimer>();
    int64_t fired = 0;
    for (int i = 0; i < 1000; ++i) {
        // The multiples of 100 from 0 to 900 make the ten due tasks: 0.01 s is shorter than the
        // 0.02 s frame. The others wait 1,000,000 s, or 50 million such frames, and so only add to
        // what the timer holds.
        const float duration = i % 100 == 0 ? 0.01f : 1e6f;
        timer->AddRepeatTimer("task" + std::to_string(i), duration, [&fired] { ++fired; });
    }
    // Two frames settle the timer, then the count is cleared so that fired/step covers timed
    // frames only. With 10 firings a step, 500 steps give 5,000 / 500 = 10.
    bench.get().Tick(0.02f);
    bench.get().Tick(0.02f);
    fired = 0;
    for (auto _ : state)
        bench.get().Tick(0.02f);
    state.counters["fired/step"] =
        benchmark::Counter(static_cast<double>(fired) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HeavyTimerStep1000Tasks10Due);

void BM_Raycast2D100Colliders(benchmark::State& state) {
    BenchEngine bench;
    if (!bench.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::GameObject* es = engine::GameObject::Create("EventSystem");
    auto* system = es->AddComponent<engine::InputEventSystem>();
    es->AddComponent<engine::StandardInputModule>();
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    // The camera stands back at z = -10, while the colliders lie in the plane z = 0.
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    cam->AddComponent<engine::Physics2DRaycaster>();
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Block");
        // Lays out a 10 by 10 grid with coordinates from -4.5 to 4.5. The integer division picks
        // the row before the cast: i = 37 gives x = 7 - 4.5 = 2.5 and y = 3 - 4.5 = -1.5.
        go->transform()->SetPosition({static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 4.5f, 0});
        go->AddComponent<engine::BoxCollider2D>();
    }
    engine::PointerEventData data(system);
    // This world point is the centre of block 55 (5 - 4.5 on both axes), so the ray is aimed at
    // the middle of a collider and not at an edge shared by two.
    const engine::Vector3 screen = camera->WorldToScreenPoint({0.5f, 0.5f, 0});
    data.position = {screen.x, screen.y};
    // Kept outside the loop so that its storage can be reused from one raycast to the next; the
    // hits counter reads what the last one left in it.
    std::vector<engine::RaycastResult> results;
    for (auto _ : state) {
        system->RaycastAll(data, results);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["hits"] = static_cast<double>(results.size());
}
BENCHMARK(BM_Raycast2D100Colliders);

}  // namespace
