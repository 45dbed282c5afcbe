// The whole program as a player runs it: booted as the tests boot it, on the simulated clock at 60 frames a
// second, against the development server in this process over "wss:". The start-up from the engine's load hook
// to the game start at the main scene, and idle frames at the main scene after it, each in CPU time of the
// program's thread with the heap allocations per frame. Before each frame the program waits until the server has
// answered everything (as at 60 real frames a second, an answer comes in the frame after its request); that wait
// is the server's and is left out of the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <thread>

#include "bench/HeapAllocations.h"
#include "framework/app/AppGlobal.h"
#include "platform/engine/Debug.h"
#include "tests/support/ProgramHarness.h"
#include "tools/devserver/DevServer.h"

namespace {

struct BootedProgram {
    BootedProgram() : server({.transport = devserver::Transport::Wss}) {
        support::ProgramOptions options;
        options.settings["ServerHost"] = server.Host();
        options.settings["TlsCaFile"] = server.CaFile();
        program = std::make_unique<support::ProgramHarness>(options);
    }

    // One frame after the link is quiet; the heap allocations of the frame. Inside a benchmark's loop (`timing`
    // set) the wait is outside the timing.
    int64_t Frame(benchmark::State* timing) {
        if (timing)
            timing->PauseTiming();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server.Quiet()) {
            if (std::chrono::steady_clock::now() > limit)
                throw std::runtime_error("the link stayed busy for 10 s");
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (timing)
            timing->ResumeTiming();
        const int64_t before = HeapAllocations();
        program->Engine().Tick(support::ProgramHarness::kFrameSeconds);
        return HeapAllocations() - before;
    }

    // The load hook, then frames until the game start; the frames it took.
    int32_t BootToMainScene(benchmark::State* timing) {
        program->Boot();
        int32_t frames = 0;
        for (; !AppGlobal::IsGameStart; ++frames) {
            if (frames == kMaxBootFrames)
                throw std::runtime_error("the program did not reach the game start");
            Frame(timing);
        }
        return frames;
    }
    static constexpr int32_t kMaxBootFrames = 1200;

    devserver::DevServer server;
    std::unique_ptr<support::ProgramHarness> program;
};

void BM_Program_BootToMainScene(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    int32_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto booted = std::make_unique<BootedProgram>();
        state.ResumeTiming();
        frames = booted->BootToMainScene(&state);
        state.PauseTiming();
        booted.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_Program_BootToMainScene)->Unit(benchmark::kMillisecond);

void BM_Program_IdleFrameAtMainScene(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    BootedProgram booted;
    booted.BootToMainScene(nullptr);
    // The windows the game start opens finish their animations first.
    for (int32_t frame = 0; frame < 180; ++frame)
        booted.Frame(nullptr);

    int64_t allocations = 0;
    for (auto _ : state)
        allocations += booted.Frame(&state);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_Program_IdleFrameAtMainScene)->Unit(benchmark::kMicrosecond);

}  // namespace
