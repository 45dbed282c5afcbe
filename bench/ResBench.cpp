// Cache hits of the per-owner loaders, and a preload of 1,000 entries that are all cached already, with the heap
// allocations made per preloaded entry after a warm-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/HeapAllocations.h"
#include "framework/routine/CoroutineMgr.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "services/res/AssetLoader.h"
#include "services/res/DynamicAssetLoader.h"
#include "services/res/LoadPipelineMgr.h"
#include "services/res/ResMgr.h"

namespace {

// Shared by the benchmarks here, each of which builds its own engine on the packaged assets.
engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.assetsDir = GLIMWICK_ASSETS_DIR;
    return options;
}

void BM_AssetLoader_GetCacheHit(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine e(Options());
    // Cached under the same path the loop asks for, so each lookup is a hit and no asset file has
    // to be read.
    ResMgr::Instance().AddCache("Shader/UI/Image", std::make_shared<engine::Shader>("Image", "FairyGUI/Image"));
    AssetLoader loader;
    for (auto _ : state)
        benchmark::DoNotOptimize(loader.GetCache<engine::Shader>("Shader/UI/Image", UAssetType::Shader));
    // Runs while the engine is still alive, and takes the cached entry away before another
    // benchmark fills the cache.
    ResMgr::Instance().Dispose();
}
BENCHMARK(BM_AssetLoader_GetCacheHit);

void BM_DynamicAssetLoader_SyncLoadSpriteDynamicHit(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine e(Options());
    // Goes into the dynamic cache, unlike the shader above, since this benchmark measures a
    // synchronous load that is answered from there.
    ResMgr::Instance().AddDynamicCache("Sprite/Block/star_1",
                                       std::make_shared<engine::Sprite>("star_1", 64, 64, 100.0f, ""));
    DynamicAssetLoader loader;
    for (auto _ : state)
        benchmark::DoNotOptimize(loader.SyncLoadSprite("Sprite/Block/star_1"));
    ResMgr::Instance().Dispose();
}
BENCHMARK(BM_DynamicAssetLoader_SyncLoadSpriteDynamicHit);

// One iteration: a preload of 1,000 cached entries, issued in one frame, completed and unloaded.
void BM_LoadPipeline_PreLoad1000Cached(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine e(Options());
    LoadPipelineMgr& pipeline = LoadPipelineMgr::Instance();
    pipeline.Init();
    pipeline.SetFrameMaxLoadCount(0);
    auto set = std::make_shared<AssetTypeDict>();
    // One shader stands behind all 1,000 paths; the entries differ only in their keys, which keeps
    // the setup light.
    const auto shader = std::make_shared<engine::Shader>("Entry", "Entry");
    for (int i = 0; i < 1000; ++i) {
        const std::string path = "Shader/Bench/Entry" + std::to_string(i);
        // The same path goes into the preload set and into the cache, so the pipeline finds each
        // entry present.
        set->try_emplace(path, UAssetType::Shader);
        ResMgr::Instance().AddCache(path, shader);
    }
    auto loader = std::make_shared<AssetLoader>();
    int64_t completions = 0;
    // Uses id 1 every time, so a preload has to be unloaded before the next is issued. The two
    // frames between give it time to be processed and to call its completion. The set and the
    // loader are shared and reused, so building them is not part of an iteration.
    const auto run = [&] {
        pipeline.PreLoad(1, loader, set, nullptr, [&completions] { ++completions; });
        e.Tick(1.0f / 60);
        e.Tick(1.0f / 60);
        pipeline.UnloadPreLoad(1);
    };
    run();  // warm-up
    const int64_t before = BenchHeapAllocations();
    for (auto _ : state)
        run();
    const int64_t allocations = BenchHeapAllocations() - before;
    state.SetItemsProcessed(state.iterations() * 1000);
    // Divides by entries, not iterations: 60,000 allocations over 20 iterations give 60,000 /
    // 20,000 = 3.
    state.counters["allocs/entry"] =
        static_cast<double>(allocations) / (1000.0 * static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
    // Includes the warm-up run, so with each preload completing, 100 iterations show 101.
    state.counters["completions"] = static_cast<double>(completions);
    // The pipeline is disposed of before the cache its preloads draw on.
    pipeline.Dispose();
    ResMgr::Instance().Dispose();
}
BENCHMARK(BM_LoadPipeline_PreLoad1000Cached);

}  // namespace
