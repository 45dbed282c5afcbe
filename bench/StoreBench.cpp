// One write-through set of the key-value store (target: under 100 µs).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/engine/KeyValueStore.h"

namespace {

// Owns a temporary folder for the length of one benchmark: the constructor creates it and the
// destructor removes it with its contents. An empty path means that the folder could not be
// created.
class StoreFolder {
public:
    StoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glimwick-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // pattern then holds the real name.
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~StoreFolder() {
        // With an error code, remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

void BM_KeyValueStoreSetInt(benchmark::State& state) {
    // Declared before the store so that the store is destroyed first and the folder removed after
    // it.
    StoreFolder folder;
    engine::KeyValueStore store(folder.path + "/prefs.sqlite");
    int32_t value = 0;
    for (auto _ : state)
        store.SetInt("AudioMgr_isOpenBGM", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyValueStoreSetInt)->Unit(benchmark::kMicrosecond);

void BM_KeyValueStoreSetString(benchmark::State& state) {
    StoreFolder folder;
    engine::KeyValueStore store(folder.path + "/prefs.sqlite");
    const std::string json(512, 'x');
    // The counter modulo 16 cycles through 16 keys, so after the first round each set replaces an
    // existing value.
    int32_t n = 0;
    for (auto _ : state)
        store.SetString("M_PlayerModel_" + std::to_string(++n % 16), json);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyValueStoreSetString)->Unit(benchmark::kMicrosecond);

}  // namespace
