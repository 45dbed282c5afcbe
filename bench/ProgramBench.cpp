// The whole program as a player runs it: booted as the tests boot it, on the simulated clock at 60 frames a
// second, against the development server in this process over "wss:". The start-up from the engine's load hook
// to the game start at the main scene, and idle frames at the main scene after it, each in CPU time of the
// program's thread with the heap allocations per frame. Before a frame the program waits, when the link may be
// busy, until the server has answered everything (as at 60 real frames a second, an answer comes in the frame
// after its request); that wait is the server's and is left out of the timing.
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
#include "platform/engine/net/ClientWebSocket.h"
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

    // Waits until the server has read and answered everything the program wrote.
    void WaitForQuietLink() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server.Quiet()) {
            if (std::chrono::steady_clock::now() > limit)
                throw std::runtime_error("the link stayed busy for 10 s");
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        sentAtLastWait = engine::ClientWebSocket::MessagesSent();
    }

    // One frame; the heap allocations it made. Before it the link is waited for, outside the timing of a
    // benchmark's loop (`timing` set): always while the program starts (the link carries a handshake and a
    // download besides messages), and at the main scene after a frame that wrote a message, since until the
    // program writes again the server has nothing to send.
    int64_t Frame(benchmark::State* timing, bool waitAlways) {
        if (waitAlways || engine::ClientWebSocket::MessagesSent() != sentAtLastWait) {
            if (timing)
                timing->PauseTiming();
            WaitForQuietLink();
            if (timing)
                timing->ResumeTiming();
        }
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
            Frame(timing, true);
        }
        return frames;
    }
    static constexpr int32_t kMaxBootFrames = 1200;

    devserver::DevServer server;
    std::unique_ptr<support::ProgramHarness> program;
    uint64_t sentAtLastWait = 0;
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
        booted.Frame(nullptr, true);

    int64_t allocations = 0;
    int64_t allocatingFrames = 0;
    for (auto _ : state) {
        const int64_t made = booted.Frame(&state, false);
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
    }
    const auto frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // The share of frames that allocate at all: those that carry the link's traffic (a heartbeat every 6 s).
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) / frames;
}
BENCHMARK(BM_Program_IdleFrameAtMainScene)->Unit(benchmark::kMicrosecond);

}  // namespace
