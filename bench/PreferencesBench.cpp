// One scalar preference set with one change listener (with the heap allocations per set, counted after a
// warm-up), and one delayed batch of 20 changed keys turned into the message text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/HeapAllocations.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "server/WSNetMgr.h"
#include "server/preferences/PreferencesMgr.h"
#include "services/serialize/SerializeUtil.h"

namespace {

// Alternating sets add +1 and -1, so the sum stays small however long the benchmark runs.
struct ChangeCounter {
    int64_t sum = 0;
    void OnChange(const ChangeValue<int32_t>& change) { sum += change.newValue - change.oldValue; }
};

// A filled manager on its own engine (its listeners live on the engine's WebSocket dispatcher), whose sends turn
// the message into its text and succeed.
struct PreferencesBenchProgram {
    // The order matters: the engine comes before the managers that register on it, a manager left
    // from earlier is dropped before a new one is fetched, and the recorder is in place before
    // Init, so that sends end in it.
    PreferencesBenchProgram() {
        engine::Debug::SetConsoleOutput(false);
        theEngine = std::make_unique<engine::Engine>(engine::EngineOptions{});
        if (PreferencesMgr::HasInstance())
            PreferencesMgr::Instance().Dispose();
        // Captures this, so the object must stay where it was built; the destructor disposes of
        // WSNetMgr while lastText is still alive.
        WSNetMgr::Instance().sendRecorder = [this](const Tavorin::BaseC2SJsonProto& msg) {
            lastText = SerializeUtil::ToJson<C2S_preferences>(msg);
            return true;
        };
        mgr = &PreferencesMgr::Instance();
        mgr->Init();
        mgr->InitPreferences(0, 0, std::make_shared<Preferences>());
    }
    // Takes things down in reverse: the managers go while the engine that holds their listeners
    // still exists.
    ~PreferencesBenchProgram() {
        mgr->Dispose();
        WSNetMgr::Instance().Dispose();
        theEngine.reset();
        engine::Debug::SetConsoleOutput(true);
    }
    std::unique_ptr<engine::Engine> theEngine;
    PreferencesMgr* mgr = nullptr;
    std::string lastText;
};

void BM_Preferences_ScalarSet(benchmark::State& state) {
    PreferencesBenchProgram program;
    PreferencesMgr& mgr = *program.mgr;
    ChangeCounter counter;
    const auto listener = PreferencesDispatcher<int32_t>::OnEvent::Bind<&ChangeCounter::OnChange>(&counter);
    PreferencesDispatcher<int32_t>::Instance().AddListener("curLevel", listener);

    // Sets are queued until the next delayed batch; one batch per chunk, outside the timing, as the 5-second loop
    // would. The first chunk warms the entry pool and the lists.
    constexpr int kChunk = 4096;
    auto runChunk = [&mgr](int count) {
        // Even steps set 3 and odd steps 2, so each set is a real change. As the chunk length is
        // even, a chunk ends on 2 and the next starts with 3, which keeps this true across the
        // boundary.
        for (int i = 0; i < count; ++i)
            mgr.SetCurLevel((i & 1) ? 2 : 3);
    };
    runChunk(kChunk);
    mgr.SaveAutoDelayList();

    int64_t allocations = 0;
    int inChunk = 0;
    int64_t before = HeapAllocations();
    for (auto _ : state) {
        mgr.SetCurLevel((inChunk & 1) ? 2 : 3);
        if (++inChunk == kChunk) {
            // The allocations are banked before the batch is saved and the starting count is read
            // anew after it, so the batch's own allocations are left out just as its time is.
            allocations += HeapAllocations() - before;
            state.PauseTiming();
            mgr.SaveAutoDelayList();
            inChunk = 0;
            state.ResumeTiming();
            before = HeapAllocations();
        }
    }
    // Adds the unfinished last chunk: 10,000 iterations make two full chunks (8,192) and 1,808
    // sets that are counted here.
    allocations += HeapAllocations() - before;
    benchmark::DoNotOptimize(counter.sum);
    state.counters["allocs_per_set"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    // The listener points at the local counter, so it must leave the shared dispatcher before this
    // function returns.
    PreferencesDispatcher<int32_t>::Instance().RemoveListener("curLevel", listener);
}
BENCHMARK(BM_Preferences_ScalarSet);

void BM_Preferences_FlushTwentyKeys(benchmark::State& state) {
    PreferencesBenchProgram program;
    PreferencesMgr& mgr = *program.mgr;
    using IntSetter = void (PreferencesMgr::*)(int32_t);
    // Fifteen integer keys; with the float, the coin, the date and the two containers set in the
    // loop they make twenty.
    const std::vector<IntSetter> ints = {
        &PreferencesMgr::SetDiffIndex,
        &PreferencesMgr::SetLevelStartScores,
        &PreferencesMgr::SetLoadScores,
        &PreferencesMgr::SetCurLevel,
        &PreferencesMgr::SetGoldBlockReward,
        &PreferencesMgr::SetRandomChestReward,
        &PreferencesMgr::SetCurRevivalTimes,
        &PreferencesMgr::SetTodayGetCoinFromRandomChest,
        &PreferencesMgr::SetCurSuperRewardId,
        &PreferencesMgr::SetExp,
        &PreferencesMgr::SetLevel,
        &PreferencesMgr::SetLevel_progress,
        &PreferencesMgr::SetLastLoginDays,
        &PreferencesMgr::SetPropUseCount,
        &PreferencesMgr::SetPropUseCountInDaily,
    };
    int32_t value = 10;
    for (auto _ : state) {
        // A new value on each pass gives the integer keys something to change. The first pass uses
        // 11, which makes the reward 1.1, the coin 27.5 and the date's day 11 % 28 + 1 = 12; the
        // day stays within 1 to 28.
        ++value;
        for (IntSetter set : ints)
            (mgr.*set)(value);
        mgr.SetGpCardCurrentReward(static_cast<float>(value) / 10);
        mgr.SetCoin(value * 2.5);
        mgr.SetDate("2026-12-" + std::to_string(value % 28 + 1));
        // The containers are edited in place through references, so each needs its own Save call
        // afterwards to report the change.
        mgr.PropCount()[0] = value;
        mgr.SavePropCount();
        mgr.Daily()["play"] = value;
        mgr.SaveDaily();

        const auto start = std::chrono::steady_clock::now();
        mgr.SaveAutoDelayList();
        const auto end = std::chrono::steady_clock::now();
        // Only the save between the two clock readings is reported; the setters above stay out
        // because the benchmark is registered with UseManualTime.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    benchmark::DoNotOptimize(program.lastText);
    state.counters["text_bytes"] = static_cast<double>(program.lastText.size());
}
BENCHMARK(BM_Preferences_FlushTwentyKeys)->UseManualTime();

}  // namespace
