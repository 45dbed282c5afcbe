/*
 * Times the runtime library's text formatting, date formatting and ordered-map lookup, with one
 * benchmark for each. Inputs are prepared before the timed loop, and the result of each call goes
 * through DoNotOptimize so that the compiler can't drop the work as unused. The functions share no
 * state, so they can run in any order or alone.
 */
#include <benchmark/benchmark.h>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/OrderedMap.h"

namespace {

// Target: under 300 ns per call (timer texts are formatted every frame).
void BM_RuntimeFormatClock(benchmark::State& state) {
    int h = 1, m = 2, s = 3;
    for (auto _ : state) {
        // Makes the compiler treat h as in use, so the hour isn't folded into the call as a known
        // constant.
        benchmark::DoNotOptimize(h);
        auto text = runtime::Format("{0:00}:{1:00}:{2:00}", h, m, s);
        benchmark::DoNotOptimize(text);
        // Seconds run 3, 4, up to 59 and then 0, so successive calls format different texts.
        s = (s + 1) % 60;
    }
}
BENCHMARK(BM_RuntimeFormatClock);

void BM_RuntimeFormatLogLine(benchmark::State& state) {
    const std::string message = "socket connected to the game server";
    for (auto _ : state) {
        auto text = runtime::Format("[{0}] [{1}] ({2}): {3}", "09:41:07", "Net", "Log", message);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_RuntimeFormatLogLine);

void BM_RuntimeFormatMoney(benchmark::State& state) {
    double value = 1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        auto text = runtime::ToString(value, "0.00");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_RuntimeFormatMoney);

void BM_RuntimeDateTimePattern(benchmark::State& state) {
    const auto t = runtime::DateTime(2024, 5, 17, 9, 41, 3);
    for (auto _ : state) {
        auto text = t.ToString("yyyy-MM-dd HH.mm.ss");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_RuntimeDateTimePattern);

void BM_RuntimeOrderedMapLookup(benchmark::State& state) {
    runtime::OrderedMap<std::string, int> map;
    for (int i = 0; i < 1000; ++i)
        map["key" + std::to_string(i)] = i;
    int i = 0;
    for (auto _ : state) {
        // Even counts look up "key7" and odd ones "key500". Both are among the 1,000 keys, so only
        // hits are timed.
        const std::string_view key = i++ % 2 ? "key500" : "key7";
        benchmark::DoNotOptimize(map.find(key));
    }
}
BENCHMARK(BM_RuntimeOrderedMapLookup);

}  // namespace
