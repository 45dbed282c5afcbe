// JSON reading and writing of a record with 200 members, the size of the widest protocol and configuration records
// and more.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/serialize/SerializeUtil.h"

namespace {

// One pattern of eight types repeats 25 times: int32, float, string, bool, int64, int32 vector,
// double, int32. A member's number modulo 8 therefore gives its type; m010, for example, has
// remainder 2 and is a string like m002. The empty braces give each member a zero or empty value,
// which FilledWideRecord relies on when it starts from a default record.
struct WideRecord {
    int32_t m000{};
    float m001{};
    std::string m002{};
    bool m003{};
    int64_t m004{};
    std::vector<int32_t> m005{};
    double m006{};
    int32_t m007{};
    int32_t m008{};
    float m009{};
    std::string m010{};
    bool m011{};
    int64_t m012{};
    std::vector<int32_t> m013{};
    double m014{};
    int32_t m015{};
    int32_t m016{};
    float m017{};
    std::string m018{};
    bool m019{};
    int64_t m020{};
    std::vector<int32_t> m021{};
    double m022{};
    int32_t m023{};
    int32_t m024{};
    float m025{};
    std::string m026{};
    bool m027{};
    int64_t m028{};
    std::vector<int32_t> m029{};
    double m030{};
    int32_t m031{};
    int32_t m032{};
    float m033{};
    std::string m034{};
    bool m035{};
    int64_t m036{};
    std::vector<int32_t> m037{};
    double m038{};
    int32_t m039{};
    int32_t m040{};
    float m041{};
    std::string m042{};
    bool m043{};
    int64_t m044{};
    std::vector<int32_t> m045{};
    double m046{};
    int32_t m047{};
    int32_t m048{};
    float m049{};
    std::string m050{};
    bool m051{};
    int64_t m052{};
    std::vector<int32_t> m053{};
    double m054{};
    int32_t m055{};
    int32_t m056{};
    float m057{};
    std::string m058{};
    bool m059{};
    int64_t m060{};
    std::vector<int32_t> m061{};
    double m062{};
    int32_t m063{};
    int32_t m064{};
    float m065{};
    std::string m066{};
    bool m067{};
    int64_t m068{};
    std::vector<int32_t> m069{};
    double m070{};
    int32_t m071{};
    int32_t m072{};
    float m073{};
    std::string m074{};
    bool m075{};
    int64_t m076{};
    std::vector<int32_t> m077{};
    double m078{};
    int32_t m079{};
    int32_t m080{};
    float m081{};
    std::string m082{};
    bool m083{};
    int64_t m084{};
    std::vector<int32_t> m085{};
    double m086{};
    int32_t m087{};
    int32_t m088{};
    float m089{};
    std::string m090{};
    bool m091{};
    int64_t m092{};
    std::vector<int32_t> m093{};
    double m094{};
    int32_t m095{};
    int32_t m096{};
    float m097{};
    std::string m098{};
    bool m099{};
    int64_t m100{};
    std::vector<int32_t> m101{};
    double m102{};
    int32_t m103{};
    int32_t m104{};
    float m105{};
    std::string m106{};
    bool m107{};
    int64_t m108{};
    std::vector<int32_t> m109{};
    double m110{};
    int32_t m111{};
    int32_t m112{};
    float m113{};
    std::string m114{};
    bool m115{};
    int64_t m116{};
    std::vector<int32_t> m117{};
    double m118{};
    int32_t m119{};
    int32_t m120{};
    float m121{};
    std::string m122{};
    bool m123{};
    int64_t m124{};
    std::vector<int32_t> m125{};
    double m126{};
    int32_t m127{};
    int32_t m128{};
    float m129{};
    std::string m130{};
    bool m131{};
    int64_t m132{};
    std::vector<int32_t> m133{};
    double m134{};
    int32_t m135{};
    int32_t m136{};
    float m137{};
    std::string m138{};
    bool m139{};
    int64_t m140{};
    std::vector<int32_t> m141{};
    double m142{};
    int32_t m143{};
    int32_t m144{};
    float m145{};
    std::string m146{};
    bool m147{};
    int64_t m148{};
    std::vector<int32_t> m149{};
    double m150{};
    int32_t m151{};
    int32_t m152{};
    float m153{};
    std::string m154{};
    bool m155{};
    int64_t m156{};
    std::vector<int32_t> m157{};
    double m158{};
    int32_t m159{};
    int32_t m160{};
    float m161{};
    std::string m162{};
    bool m163{};
    int64_t m164{};
    std::vector<int32_t> m165{};
    double m166{};
    int32_t m167{};
    int32_t m168{};
    float m169{};
    std::string m170{};
    bool m171{};
    int64_t m172{};
    std::vector<int32_t> m173{};
    double m174{};
    int32_t m175{};
    int32_t m176{};
    float m177{};
    std::string m178{};
    bool m179{};
    int64_t m180{};
    std::vector<int32_t> m181{};
    double m182{};
    int32_t m183{};
    int32_t m184{};
    float m185{};
    std::string m186{};
    bool m187{};
    int64_t m188{};
    std::vector<int32_t> m189{};
    double m190{};
    int32_t m191{};
    int32_t m192{};
    float m193{};
    std::string m194{};
    bool m195{};
    int64_t m196{};
    std::vector<int32_t> m197{};
    double m198{};
    int32_t m199{};
    // The members are listed by hand in the order of their declarations. A member that is added,
    // removed or renamed above needs the same change in this list.
    GLIMWICK_RECORD(WideRecord, m000, m001, m002, m003, m004, m005, m006, m007, m008, m009, m010, m011, m012, m013,
                    m014, m015, m016, m017, m018, m019, m020, m021, m022, m023, m024, m025, m026, m027, m028, m029,
                    m030, m031, m032, m033, m034, m035, m036, m037, m038, m039, m040, m041, m042, m043, m044, m045,
                    m046, m047, m048, m049, m050, m051, m052, m053, m054, m055, m056, m057, m058, m059, m060, m061,
                    m062, m063, m064, m065, m066, m067, m068, m069, m070, m071, m072, m073, m074, m075, m076, m077,
                    m078, m079, m080, m081, m082, m083, m084, m085, m086, m087, m088, m089, m090, m091, m092, m093,
                    m094, m095, m096, m097, m098, m099, m100, m101, m102, m103, m104, m105, m106, m107, m108, m109,
                    m110, m111, m112, m113, m114, m115, m116, m117, m118, m119, m120, m121, m122, m123, m124, m125,
                    m126, m127, m128, m129, m130, m131, m132, m133, m134, m135, m136, m137, m138, m139, m140, m141,
                    m142, m143, m144, m145, m146, m147, m148, m149, m150, m151, m152, m153, m154, m155, m156, m157,
                    m158, m159, m160, m161, m162, m163, m164, m165, m166, m167, m168, m169, m170, m171, m172, m173,
                    m174, m175, m176, m177, m178, m179, m180, m181, m182, m183, m184, m185, m186, m187, m188, m189,
                    m190, m191, m192, m193, m194, m195, m196, m197, m198, m199)
};

// Fills a record without naming its members: a default record is turned into a JSON document, each
// value is replaced by one of the same JSON kind, and the document is mapped back onto the record.
// The values depend only on position and name, so each call gives the same record.
WideRecord FilledWideRecord() {
    // The default record supplies the member names and, through its zero and empty values, the
    // JSON kind that the loop below tests for.
    Json doc = SerializeUtil::ToJsonDocument(WideRecord{});
    int i = 0;
    // The value is bound by reference, so assigning to it changes the document itself. Only values
    // are replaced, never names, so the walk stays valid.
    for (auto& [name, value] : doc.items()) {
        // This is true for whole numbers only; a value stored as floating point goes to the next
        // branch even when it is 0.0. Both the 32-bit and 64-bit members arrive here, and position
        // 4 gets 1004, which fits either.
        if (value.is_number_integer()) {
            value = 1000 + i;
        } else if (value.is_number_float()) {
            // Multiples of a quarter this small are exact in binary, so float and double members
            // hold them without rounding. Position 6 gives 1.5.
            value = 0.25 * i;
        } else if (value.is_string()) {
            // Appending the name makes each string different and none of them empty.
            value = "value of " + name;
        } else if (value.is_boolean()) {
            // Position 3 gives true and position 11 gives false, so both words occur in the text.
            value = i % 3 == 0;
        } else if (value.is_array()) {
            // Position 5 gives [5, 6, 7]. Without this the arrays would stay empty and no element
            // would be read or written.
            value = Json::array({i, i + 1, i + 2});
        }
        // Counts each item whichever branch took it, so a value follows from its position in the
        // document alone.
        ++i;
    }
    return SerializeUtil::FromDocument<WideRecord>(doc);
}

// Gives the two reading benchmarks the same text, so their times can be compared directly. The
// reference stays valid until the program ends.
const std::string& WideRecordText() {
    // A local static is built on the first call only, so later calls cost no serialization.
    static const std::string text = SerializeUtil::ToJson(FilledWideRecord());
    return text;
}

// Times the whole way from text to record, parse and mapping together. Subtracting the time of the
// parse-only benchmark below leaves roughly the share of the mapping.
void BM_SerializeReadWideRecord(benchmark::State& state) {
    // Fetched before the loop, so that building the text on first use isn't timed.
    const std::string& text = WideRecordText();
    for (auto _ : state) {
        // The record is created and destroyed inside the loop, so the allocation and release of
        // its strings and vectors count towards the time.
        WideRecord r = SerializeUtil::ToObject<WideRecord>(text);
        benchmark::DoNotOptimize(r);
    }
    // Passes times text length gives the total bytes read, from which the library reports bytes
    // per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SerializeReadWideRecord);

// The parse alone, to show what the mapping onto the record adds.
void BM_SerializeParseWideRecordText(benchmark::State& state) {
    const std::string& text = WideRecordText();
    for (auto _ : state) {
        // The document is released at the end of each pass, so its destruction is part of the
        // measured time.
        Json doc = SerializeUtil::Parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SerializeParseWideRecordText);

void BM_SerializeWriteWideRecord(benchmark::State& state) {
    // Filled once before the loop, so only the writing is timed. The record is const, and each
    // pass writes the same content.
    const WideRecord r = FilledWideRecord();
    for (auto _ : state) {
        // A fresh string is made in each pass, so the growth of the output buffer is measured too.
        std::string text = SerializeUtil::ToJson(r);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SerializeWriteWideRecord);

}  // namespace
