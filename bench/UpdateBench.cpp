// Checking a 20 MiB hot-update download against its listed size and MD5 text, beside OpenSSL's own MD5 digest
// of the same bytes. The two "Md5Check20MiB" figures are printed one after the other.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <string>

#include "services/hotupdate/DownloadCheck.h"

namespace {

constexpr size_t kDownloadSize = size_t{20} << 20;

struct Download {
    std::string bytes;
    std::string md5;
    Download() : bytes(kDownloadSize, '\0') {
        std::mt19937 random(7);
        for (char& c : bytes)
            c = static_cast<char>(random());
        md5 = DownloadCheck::Md5Hex(bytes);
        // The list may give the digest in upper case.
        for (char& c : md5)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
};

const Download& Data() {
    static const Download download;
    return download;
}

void BM_UpdateMd5Check20MiB_DownloadCheck(benchmark::State& state) {
    const Download& data = Data();
    for (auto _ : state) {
        std::string mismatch = DownloadCheck::Mismatch(data.bytes, static_cast<int64_t>(data.bytes.size()), data.md5);
        benchmark::DoNotOptimize(mismatch);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.bytes.size()));
}
BENCHMARK(BM_UpdateMd5Check20MiB_DownloadCheck)->Unit(benchmark::kMillisecond);

// The reference: one EVP_Digest over the same bytes.
void BM_UpdateMd5Check20MiB_RawEvpDigest(benchmark::State& state) {
    const Download& data = Data();
    unsigned char digest[EVP_MAX_MD_SIZE];
    for (auto _ : state) {
        unsigned int size = 0;
        EVP_Digest(data.bytes.data(), data.bytes.size(), digest, &size, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.bytes.size()));
}
BENCHMARK(BM_UpdateMd5Check20MiB_RawEvpDigest)->Unit(benchmark::kMillisecond);

}  // namespace
