// One timer step over 1,000 entries of which 10 are due.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/timer/Timer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

// Entries 0, 100, 200 and so on up to 900 are the ten due ones; the other 990 only have to be
// passed over.
void BM_TimerStep1000Entries10Due(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    std::string dir = (std::filesystem::temp_directory_path() / "glimwick-bench-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        engine::EngineOptions options;
        options.dataDir = dir;
        options.assetsDir = GLIMWICK_ASSETS_DIR;
        // The engine lives in this inner block so that it is gone before its data folder is
        // deleted below.
        engine::Engine theEngine(options);
        Timer* timer = engine::GameObject::Create("Timers")->AddComponent<Timer>();
        theEngine.Tick(0.02f);

        int64_t fired = 0;
        for (int i = 0; i < 1000; ++i) {
            if (i % 100 == 0) {
                // Due again at every step: the callback moves its own due time back.
                auto entry = timer->AddLoopTimer(1.0f, [&fired](TimerInfo& info) {
                    ++fired;
                    info.time = 0;
                });
                // Makes the entry due at the first step already, without waiting out its interval.
                entry->time = 0;
            } else {
                // The interval of a million keeps these entries from coming due during the run.
                timer->AddLoopTimer(1e6f, [&fired](TimerInfo&) { ++fired; });
            }
        }
        for (auto _ : state)
            timer->Update();
        benchmark::DoNotOptimize(fired);
        // Callbacks divided by steps; 10 shows that just the due entries fired.
        state.counters["fired/step"] = benchmark::Counter(static_cast<double>(fired) / state.iterations());
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_TimerStep1000Entries10Due);

}  // namespace
