/*
 * Times number helpers on fixed inputs: unit conversion, parsing and printing a long integer, and
 * weighted random picks. Inputs are built before each loop, and each result goes to DoNotOptimize
 * so that the call cannot be dropped. The unit benchmarks cycle through a table, so their figure
 * is a mean over small and large values. The random ones seed the shared generator first, so each
 * run starts from the same state.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "services/bignum/BigInteger.h"
#include "services/math/MathUtil.h"
#include "services/math/RandomUtil.h"
#include "services/units/UnitConvertUtil.h"

namespace {

void BM_UnitConvertFloatUnit(benchmark::State& state) {
    const double values[] = {0.5, 12.34, 999.99, 1234.56, 987654.0, 12345678.9, 2147483647.0};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UnitConvertUtil::ConvertFloatUnit(values[i]));
        // Wraps round the seven values: after index 6, (6 + 1) % 7 is 0.
        i = (i + 1) % std::size(values);
    }
}
BENCHMARK(BM_UnitConvertFloatUnit);

void BM_UnitConvertIntUnit(benchmark::State& state) {
    const double values[] = {0, 999, 1001, 99999, 1000001, 123456789, 2147483647};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UnitConvertUtil::ConvertIntUnit(values[i]));
        i = (i + 1) % std::size(values);
    }
}
BENCHMARK(BM_UnitConvertIntUnit);

void BM_BigIntegerParsePrint40Digits(benchmark::State& state) {
    const std::string text = "1234567890987654321012345678909876543210";
    for (auto _ : state) {
        // Built inside the loop, so the figure covers parsing as well as printing.
        const BigInteger value(text);
        benchmark::DoNotOptimize(value.ToString());
    }
}
BENCHMARK(BM_BigIntegerParsePrint40Digits);

void BM_MathUtilRandomWeight10(benchmark::State& state) {
    engine::Random::InitState(1);
    // The weights add up to 100, so each reads as a percentage, and one of them is zero.
    const std::vector<int32_t> weights{5, 10, 0, 20, 15, 5, 25, 5, 10, 5};
    for (auto _ : state)
        benchmark::DoNotOptimize(MathUtil::RandomWeight(weights));
}
BENCHMARK(BM_MathUtilRandomWeight10);

void BM_RandomUtilValueByWeight10(benchmark::State& state) {
    engine::Random::InitState(1);
    const std::vector<int32_t> values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Runs parallel to values: the weight at index 3, 20, belongs to the value 4.
    const std::vector<int32_t> weights{5, 10, 0, 20, 15, 5, 25, 5, 10, 5};
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomUtil::ValueByWeight(values, weights));
}
BENCHMARK(BM_RandomUtilValueByWeight10);

}  // namespace
