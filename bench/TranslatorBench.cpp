// The translation lookup every reward page makes for its texts, on the packaged language data: a present key
// (target: under 100 ns, no allocation) and a missing one, which gives its key back.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "HeapAllocations.h"
#include "platform/engine/Debug.h"
#include "server/translator/Translator.h"
#include "server/translator/TranslatorTools.h"

namespace {

void LoadPackagedTables() {
    engine::Debug::SetConsoleOutput(false);
    std::ifstream in(std::string(GLIMWICK_ASSETS_DIR) + "/Data/Translator/LangData.json", std::ios::binary);
    Translator::InitLangDict(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    Translator::CurrentLanguage = "en";
    Translator::CurrentLanguageCountry = "en_US";
    Translator::ChooseLang();
}

void Lookup(benchmark::State& state, const std::string& key) {
    LoadPackagedTables();
    const int64_t before = HeapAllocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(TranslatorTools::GetTranslate(key).data());
    const int64_t allocations = HeapAllocations() - before;
    state.counters["allocs_per_lookup"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    Translator::Reset();
}

void BM_TranslatorTools_GetTranslate_Present(benchmark::State& state) {
    Lookup(state, "PpCardConfirmInfoPrefab_2");
}
BENCHMARK(BM_TranslatorTools_GetTranslate_Present);

void BM_TranslatorTools_GetTranslate_Missing(benchmark::State& state) {
    Lookup(state, "Not enough money to cash out! Please come later.");
}
BENCHMARK(BM_TranslatorTools_GetTranslate_Missing);

}  // namespace
