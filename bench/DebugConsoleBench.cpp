// The in-app console's log handler, which the engine calls on whatever thread wrote the line: an info line, which
// it ignores (target: under 50 ns), and warnings from four threads at once, each taken under the console's lock
// (target: under 1 µs an entry). The warnings run a fixed number of iterations, so that the list they fill stays
// within a few tens of MB.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "debug/AssistAppConsole.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

struct ConsoleRig {
    ConsoleRig() {
        engine::Debug::SetConsoleOutput(false);
        console = engine::GameObject::Create("AssistConsole")->AddComponent<AssistAppConsole>();
    }
    engine::Engine engine{engine::EngineOptions{}};
    AssistAppConsole* console = nullptr;
};

void BM_ConsoleIgnoresAnInfoLine(benchmark::State& state) {
    ConsoleRig rig;
    const std::string condition = "[LoginCtrl]ConnectLogin";
    const std::string stackTrace;
    for (auto _ : state)
        rig.console->OnLogHandler(condition, stackTrace, engine::LogType::Log);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConsoleIgnoresAnInfoLine);

std::unique_ptr<ConsoleRig> g_shared;

void BM_ConsoleWarningsFromFourThreads(benchmark::State& state) {
    if (state.thread_index() == 0)
        g_shared = std::make_unique<ConsoleRig>();
    const std::string condition = "[ResMgr]Slow load of Prefab/Others/PrivacyNoticePrefab";
    const std::string stackTrace = "ResMgr:Load\nMainScene:Preload";
    for (auto _ : state)
        g_shared->console->OnLogHandler(condition, stackTrace, engine::LogType::Warning);
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0)
        g_shared.reset();
}
BENCHMARK(BM_ConsoleWarningsFromFourThreads)->Threads(4)->Iterations(50000)->UseRealTime();

}  // namespace
