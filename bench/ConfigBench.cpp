// The configuration tables: decoding and parsing the shipped document (as the build packed it) and a 1 MiB one,
// reported in MB/s of packed text; and the two lookups every reader makes, by id (target: under 20 ns) and by
// position (target: under 5 ns).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "framework/app/AppConst.h"
#include "framework/settings/Settings.h"
#include "platform/engine/Debug.h"
#include "server/config/ConfigMgrRegister.h"
#include "server/config/ConfigPacker.h"
#include "server/config/JsonConfigParser.h"
#include "server/config/vo/EliminateScoreVOModel.h"
#include "services/codec/EncryptConst.h"

namespace {

// Takes the key and vector from a fresh Settings object, so values loaded into Settings::Current()
// have no effect. It must run before anything is packed or read, since both use these static
// fields.
void UseDefaultKey() {
    const Settings defaults;
    EncryptConst::AES_Key = defaults.Get("AESKey");
    EncryptConst::AES_IVector = defaults.Get("AESIVector");
}

std::string ShippedPacked() {
    // A file that cannot be opened gives an empty string here, with no error of its own.
    std::ifstream in(std::string(GLIMWICK_GENERATED_ASSETS_DIR) + "/Data/Config/20200624170446.bytes",
                     std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// About 1 MiB of JSON shaped like the card and level tables.
std::string LargePacked() {
    std::string json = R"({"PpCard":[)";
    // Stops 300 bytes short of 1 MiB. A row is shorter than that, so the JSON stays just below 1
    // MiB before it is packed.
    for (int id = 1; json.size() < (size_t{1} << 20) - 300; ++id) {
        // The comma goes before each row but the first, so the array can be closed without
        // removing one.
        json += (id > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(id) +
                R"(,"reward":5,"redeemCountries":["US","GB","CA"],"redeemVers":["1.0.0","1.0.0","1.0.0"],)"
                R"("dailyRedeemLimit":[100,50,50],"externalRate":1.5,"activeDays":3,"level":)" +
                std::to_string(id) + R"(,"propUseCount":5})";
    }
    json += "]}";
    return ConfigPacker::Encode(json, EncryptConst::AES_Key, EncryptConst::AES_IVector);
}

void DecodeAndParse(benchmark::State& state, const std::string& packed) {
    for (auto _ : state) {
        const auto dict = JsonConfigParser::ReadConfig(packed);
        // Checking the rows is part of the timed work. The lookup result is used untested, so each
        // table name in the document has to be known to the register.
        for (const auto& [name, rows] : *dict)
            ConfigMgrRegister::FindTable(name)->checkRows(rows);
        benchmark::DoNotOptimize(dict);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(packed.size()));
}

void BM_ConfigDecodeParseShipped(benchmark::State& state) {
    UseDefaultKey();
    // The file is read while the argument is made, before the timed loop begins.
    DecodeAndParse(state, ShippedPacked());
}
BENCHMARK(BM_ConfigDecodeParseShipped);

void BM_ConfigDecodeParse1MiB(benchmark::State& state) {
    UseDefaultKey();
    DecodeAndParse(state, LargePacked());
}
BENCHMARK(BM_ConfigDecodeParse1MiB);

// The shipped "EliminateScore" table (ids 1 to 100), parsed as at start-up.
const EliminateScoreVOModel& ShippedEliminateScore() {
    // The order matters: the key has to be set before the document is read, and the dictionary is
    // filled before Init. All of it repeats whenever a lookup benchmark is entered, but outside
    // the timed loop.
    engine::Debug::SetConsoleOutput(false);
    UseDefaultKey();
    AppConst::ConfigInternalVersion = "20200624170446";
    JsonConfigParser::AllConfigDict = JsonConfigParser::ReadConfig(ShippedPacked());
    EliminateScoreVOModel::Instance().Init();
    return EliminateScoreVOModel::Instance();
}

void BM_ConfigGetVOById(benchmark::State& state) {
    const int32_t count = ShippedEliminateScore().GetCount();
    int32_t id = 0;
    for (auto _ : state) {
        // Walks the ids from 1 to the count and back to 1, so with 100 rows the id after 100 is 1.
        // This relies on ids without gaps, and 0 is only the starting value, never looked up.
        id = id == count ? 1 : id + 1;
        benchmark::DoNotOptimize(EliminateScoreVOModel::Instance().GetVO(id));
    }
}
BENCHMARK(BM_ConfigGetVOById);

void BM_ConfigGetVOByIndex(benchmark::State& state) {
    const int32_t count = ShippedEliminateScore().GetCount();
    int32_t index = 0;
    for (auto _ : state) {
        // Positions count from 0, so with 100 rows 99 is followed by 0. The first pass reads
        // position 1.
        index = index + 1 == count ? 0 : index + 1;
        benchmark::DoNotOptimize(EliminateScoreVOModel::Instance().GetVOByIndex(index));
    }
}
BENCHMARK(BM_ConfigGetVOByIndex);

}  // namespace
