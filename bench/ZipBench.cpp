// Unpacking a 20 MiB archive (40 files of 512 KiB of word-like text, deflated) with GZipHelper::UnZip, beside
// libzip reading the same entries straight into the same files with one read and one write per entry. The two
// "UnZip20MiB" figures are printed one after the other; the target is within 1.5 times the libzip figure.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "services/codec/GZipHelper.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 40;
// 512 shifted left by 10 is 524,288 bytes; 40 such files make 20,971,520 bytes, which is 20 MiB.
constexpr size_t kFileSize = size_t{512} << 10;

// Writes the source files and packs them into one archive under a temporary folder, which also
// receives the unpacked output. Any failure in setting up the folder or the archive aborts, as
// there would be nothing to measure.
struct Fixture {
    fs::path root;
    std::string archive;
    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "glimwick-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        root = pattern;
        // The fixed seed gives the same file contents in each run, so results can be compared
        // between runs.
        std::mt19937 random(20);
        const std::vector<std::string> words = {"block",  "level",  "coin",   "spin",  "reward", "bundle",      "atlas",
                                                "shared", "prefab", "sprite", "audio", "preset", "\xE5\x90\x8D"};
        for (int i = 0; i < kFiles; ++i) {
            std::string content;
            content.reserve(kFileSize);
            // The loop stops at the first word that reaches or passes the size, so the content can
            // be a few bytes too long until it is cut below.
            while (content.size() < kFileSize)
                content += words[random() % words.size()] + static_cast<char>('0' + random() % 10) + ' ';
            // The throughput figures count exactly kFileSize bytes per file, so the length must be
            // exact. The cut may fall inside a word.
            content.resize(kFileSize);
            // The number modulo 4 spreads the files over four folders with ten files each; file 5
            // goes into dir1.
            const fs::path file = root / "www" / ("dir" + std::to_string(i % 4)) / ("file" + std::to_string(i));
            fs::create_directories(file.parent_path());
            // The stream is a temporary that closes at the end of this statement, so the data is
            // written out before ZipAll reads the file.
            std::ofstream(file, std::ios::binary) << content;
        }
        archive = (root / "www.zip").string();
        if (!GZipHelper::ZipAll((root / "www").string(), archive))
            std::abort();
    }
    ~Fixture() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

// Built at the first call and shared by both benchmarks, which therefore unpack the same archive.
// The folder is removed when the program ends.
Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

void BM_UnZip20MiB_GZipHelper(benchmark::State& state) {
    Fixture& data = Data();
    // Each pass unpacks into the same folder, so from the second pass on the files already exist.
    // The libzip benchmark does likewise in a folder of its own.
    const std::string out = (data.root / "out-helper").string();
    for (auto _ : state) {
        if (!GZipHelper::UnZip(data.archive, out))
            state.SkipWithError("UnZip failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_UnZip20MiB_GZipHelper)->Unit(benchmark::kMillisecond);

void BM_UnZip20MiB_LibzipRead(benchmark::State& state) {
    Fixture& data = Data();
    const fs::path out = data.root / "out-libzip";
    std::vector<char> buffer;
    for (auto _ : state) {
        int error = 0;
        zip_t* archive = zip_open(data.archive.c_str(), ZIP_RDONLY, &error);
        if (!archive) {
            state.SkipWithError("open failed");
            // SkipWithError doesn't leave the loop by itself, and without the break a null archive
            // would be used below.
            break;
        }
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
            zip_stat_t stat;
            zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
            const std::string name = stat.name;
            const fs::path target = out / name;
            // A name ending in a slash is a folder entry with no data. Opening an output stream
            // creates no folders, so a folder's entry has to come before the files in it.
            if (name.back() == '/') {
                fs::create_directories(target);
                continue;
            }
            // Set to the unpacked size, so one read can take the whole entry. The buffer lives
            // outside the loop and keeps its memory from entry to entry.
            buffer.resize(stat.size);
            zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            zip_fread(file, buffer.data(), buffer.size());
            zip_fclose(file);
            std::ofstream(target, std::ios::binary | std::ios::trunc)
                .write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        }
        // Closes the archive without writing anything back, which suits an archive that was only
        // read.
        zip_discard(archive);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_UnZip20MiB_LibzipRead)->Unit(benchmark::kMillisecond);

}  // namespace
