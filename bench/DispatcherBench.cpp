// Dispatch to 1, 3 and 10 listeners, and a main-thread post-and-drain of 1,000 messages, with the heap
// allocations made per dispatch (or per message).
#include <benchmark/benchmark.h>

#include <any>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/HeapAllocations.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/MainThreadDispatcher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace {

struct BenchListener {
    int64_t sum = 0;
    // The pointer form of any_cast gives null when the payload holds anything but an int, and the
    // result is dereferenced untested, so each message sent to this listener must carry exactly an
    // int.
    void OnMsg(const std::any& payload) { sum += *std::any_cast<int>(&payload); }
};

void BM_AppDispatcher_Dispatch(benchmark::State& state) {
    const auto listenerCount = static_cast<size_t>(state.range(0));
    // The library may call this function several times while it settles on an iteration count, so
    // the singleton is disposed of first and the reference taken only afterwards.
    AppDispatcher::Instance().Dispose();
    AppDispatcher& dispatcher = AppDispatcher::Instance();
    // Sized once, because the delegates are bound to the addresses of the elements; growing the
    // vector after AddListener would leave them dangling.
    std::vector<BenchListener> listeners(listenerCount);
    for (auto& listener : listeners)
        dispatcher.AddListener(AppMsg::UI_SetLoadingUIProgress,
                               AppDispatcher::OnEvent::Bind<&BenchListener::OnMsg>(&listener));
    const std::any payload = 42;
    dispatcher.Dispatch(AppMsg::UI_SetLoadingUIProgress, payload);  // warm-up: the pooled copy list grows once

    const int64_t before = HeapAllocations();
    for (auto _ : state)
        dispatcher.Dispatch(AppMsg::UI_SetLoadingUIProgress, payload);
    const int64_t allocations = HeapAllocations() - before;

    // Reading front() needs at least one listener, which the registered arguments 1, 3 and 10
    // guarantee.
    benchmark::DoNotOptimize(listeners.front().sum);
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    dispatcher.Dispose();
}
BENCHMARK(BM_AppDispatcher_Dispatch)->Arg(1)->Arg(3)->Arg(10);

void BM_MainThreadDispatcher_PostAndDrain1000(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    const auto dataDir = std::filesystem::temp_directory_path() / "glimwick-dispatcher-bench";
    {
        // The engine lives in an inner block so that it is destroyed before its data folder is
        // removed below.
        engine::EngineOptions options;
        options.dataDir = dataDir.string();
        engine::Engine engine(options);
        MainThreadDispatcher& dispatcher = *MainThreadDispatcher::Instance();
        BenchListener listener;
        dispatcher.AddListener(MainThreadMsg::App_Focus_True,
                               MainThreadDispatcher::OnEvent::Bind<&BenchListener::OnMsg>(&listener));
        const std::any payload = 1;
        // Dispatch only queues here; the Tick that follows delivers the whole batch, so one
        // iteration covers both halves of a message's way.
        auto postAndDrain = [&] {
            for (int i = 0; i < 1000; ++i)
                dispatcher.Dispatch(MainThreadMsg::App_Focus_True, payload);
            engine.Tick(1.0f / 60);
        };
        postAndDrain();  // warm-up: the queue reaches its capacity

        const int64_t before = HeapAllocations();
        for (auto _ : state)
            postAndDrain();
        const int64_t allocations = HeapAllocations() - before;

        benchmark::DoNotOptimize(listener.sum);
        // One iteration stands for 1,000 messages: 100,000 allocations over 50 iterations give
        // 100,000 / 50,000 = 2 per message. The max keeps the divisor above zero.
        state.counters["allocs_per_message"] =
            static_cast<double>(allocations) / (1000.0 * static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
        state.SetItemsProcessed(state.iterations() * 1000);
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_MainThreadDispatcher_PostAndDrain1000);

}  // namespace
