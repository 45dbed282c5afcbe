// The engine's frame loop: one frame with 1,000 behaviours, and resuming 1,000 routines.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

struct Ticker : engine::Behaviour {
    // Raised by both callbacks, so a frame that runs Update and LateUpdate adds two.
    int64_t updates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++updates; }
};

struct RoutineHost : engine::Behaviour {};

// Never finishes by itself. The count rises only after a wait has ended, so the first run up to
// co_await adds nothing, and the counter pointed to must outlive the last resume.
engine::Routine EveryFrame(int64_t* resumes) {
    for (;;) {
        co_await engine::WaitForNextFrame();
        ++*resumes;
    }
}

void BM_EngineFrameWith1000Behaviours(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine e(engine::EngineOptions{});
    for (int i = 0; i < 1000; ++i)
        engine::GameObject::Create("B")->AddComponent<Ticker>();
    // One frame runs untimed, so first-frame work of the new behaviours stays out of the figure.
    e.Tick(1.0f / 60);
    for (auto _ : state)
        e.Tick(1.0f / 60);
    // Items are behaviours, not callbacks: 10 frames count as 10,000 items although each behaviour
    // has two callbacks.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EngineFrameWith1000Behaviours);

void BM_EngineResume1000Routines(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine e(engine::EngineOptions{});
    auto* host = engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
    int64_t resumes = 0;
    for (int i = 0; i < 1000; ++i)
        host->StartCoroutine(EveryFrame(&resumes));
    e.Tick(1.0f / 60);
    for (auto _ : state)
        e.Tick(1.0f / 60);
    // Uses the count kept by the routines themselves, so the rate rests on resumes that really
    // took place.
    state.SetItemsProcessed(resumes);
}
BENCHMARK(BM_EngineResume1000Routines);

}  // namespace
