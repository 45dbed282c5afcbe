// The word filters on a 1 KiB text against 1,000 words: the tree filter (target: under 20 µs) and, beside it for
// comparison, the index filter; and a binary-stream write and read of 1,000 ints (target: under 5 µs).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "services/bytes/BinaryMemoryStream.h"
#include "services/filter/DFAMaskWorder.h"
#include "services/filter/MaskWorder.h"

namespace {

std::string RandomWord(std::mt19937& random, size_t minLength, size_t maxLength) {
    std::uniform_int_distribution<size_t> length(minLength, maxLength);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string word(length(random), ' ');
    for (char& c : word)
        c = static_cast<char>(letter(random));
    return word;
}

struct FilterInput {
    std::vector<std::string> words;
    std::string text;
};

// 1,000 lower-case words of 3 to 8 letters, and about 1 KiB of words of 2 to 9 letters with some of the listed
// words mixed in, so that both clean stretches and matches are walked.
const FilterInput& Input() {
    static const FilterInput input = [] {
        std::mt19937 random(19);
        FilterInput made;
        for (int i = 0; i < 1000; ++i)
            made.words.push_back(RandomWord(random, 3, 8));
        std::uniform_int_distribution<int> pick(0, 999);
        int n = 0;
        while (made.text.size() < 1024) {
            made.text += (++n % 8 == 0) ? made.words[static_cast<size_t>(pick(random))] : RandomWord(random, 2, 9);
            made.text += ' ';
        }
        made.text.resize(1024);
        return made;
    }();
    return input;
}

void BM_DFAMaskWorderReplace1KiB1000Words(benchmark::State& state) {
    const DFAMaskWorder filter(Input().words);
    for (auto _ : state)
        benchmark::DoNotOptimize(filter.Replace(Input().text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_DFAMaskWorderReplace1KiB1000Words)->Unit(benchmark::kMicrosecond);

void BM_MaskWorderReplace1KiB1000Words(benchmark::State& state) {
    const MaskWorder filter(Input().words);
    for (auto _ : state)
        benchmark::DoNotOptimize(filter.Replace(Input().text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_MaskWorderReplace1KiB1000Words)->Unit(benchmark::kMicrosecond);

void BM_BinaryStreamWriteRead1000Ints(benchmark::State& state) {
    for (auto _ : state) {
        BinaryMemoryStream stream;
        for (int32_t i = 0; i < 1000; ++i)
            stream.WriteInt(i);
        stream.SetPosition(0);
        int64_t sum = 0;
        for (int32_t i = 0; i < 1000; ++i)
            sum += stream.ReadInt();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BinaryStreamWriteRead1000Ints)->Unit(benchmark::kMicrosecond);

}  // namespace
