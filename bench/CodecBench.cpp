// Decoding a 1 MiB configuration document (Base64 text of AES-enciphered JSON), beside OpenSSL's own
// EVP_DecryptUpdate over the same cipher bytes. The two "Decode1MiB" figures are printed one after the other.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/codec/AESEncryptUtil.h"
#include "services/codec/Base64EncodeUtil.h"
#include "services/codec/ZlibHelper.h"

namespace {

// Key and vector are 16 characters each, the sizes AES-128 in CBC mode needs. The raw OpenSSL
// benchmark passes them as bare pointers with no length, so a shorter text would be read past its
// end.
constexpr const char* kKey = "Qw7rTb3mNx8pLc2v";
constexpr const char* kVector = "Hd4sWq9zRk1yVf6g";
constexpr size_t kDocumentSize = size_t{1} << 20;

// Rows shaped like the configuration tables, with some non-ASCII text.
std::string MakeDocument() {
    std::string json = "{\"Level\":[";
    // Stops 200 bytes short of the target. A row is shorter than that, so the last one cannot
    // overshoot and the resize below only pads and never cuts.
    for (int id = 1; json.size() < kDocumentSize - 200; ++id) {
        json += "{\"id\":" + std::to_string(id) + ",\"key\":\"level_" + std::to_string(id) +
                "\",\"targetScore\":" + std::to_string(id * 1250) +
                ",\"rewardRange\":[0.05,0.25],\"name\":\"N\xC3\xADvel " + std::to_string(id) + " \xE2\x9C\x93\"},";
    }
    // Every row ends in a comma; the last comma is overwritten by the bracket that closes the
    // array.
    json.back() = ']';
    json += "}";
    // Blanks after the closing brace are valid JSON, so they fill the text to 1048575 bytes, and
    // the newline makes it exactly 1048576.
    json.resize(kDocumentSize - 1, ' ');
    json += '\n';
    return json;
}

// The members are initialised in the order they are declared, and each is made from the one
// before: text, cipher bytes, Base64. Reordering them would read a member not yet built.
struct Fixture {
    std::string document = MakeDocument();
    std::vector<uint8_t> cipher = AESEncryptUtil::Encrypt(document, kKey, kVector);
    std::string base64 = Base64EncodeUtil::Base64EncodeString(cipher);
};

const Fixture& Data() {
    // Built on the first call and then shared by the benchmarks. They call this before their
    // loops, so the building is not timed.
    static const Fixture fixture;
    return fixture;
}

void BM_CodecDecode1MiB_Base64AesToText(benchmark::State& state) {
    const Fixture& data = Data();
    for (auto _ : state) {
        // Goes through a temporary vector of cipher bytes on each pass, whose allocation is part
        // of the figure.
        std::string text = AESEncryptUtil::Decrypt(Base64EncodeUtil::Base64DecodeBytes(data.base64), kKey, kVector);
        benchmark::DoNotOptimize(text);
    }
    // Counts cipher bytes and not the Base64 text, which is about a third longer, so that the
    // rates of the decoders can be compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.cipher.size()));
}
BENCHMARK(BM_CodecDecode1MiB_Base64AesToText);

// The same through the fused decoder the caches and the configuration reader use.
void BM_CodecDecode1MiB_DecryptBase64ToText(benchmark::State& state) {
    const Fixture& data = Data();
    for (auto _ : state) {
        std::string text = AESEncryptUtil::DecryptBase64(data.base64, kKey, kVector);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.cipher.size()));
}
BENCHMARK(BM_CodecDecode1MiB_DecryptBase64ToText);

// The reference: a new context and one EVP_DecryptUpdate into a ready buffer.
void BM_CodecDecode1MiB_RawEvpDecryptUpdate(benchmark::State& state) {
    const Fixture& data = Data();
    // The spare 16 bytes are one AES block, the most that a decrypting update may write beyond its
    // input length.
    std::vector<uint8_t> out(data.cipher.size() + 16);
    for (auto _ : state) {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(kKey),
                           reinterpret_cast<const unsigned char*>(kVector));
        // With padding on, OpenSSL would hold back the last block for a final call, which is not
        // made here. The setting has to follow the initialisation of the context.
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        int written = 0;
        EVP_DecryptUpdate(ctx, out.data(), &written, data.cipher.data(), static_cast<int>(data.cipher.size()));
        EVP_CIPHER_CTX_free(ctx);
        benchmark::DoNotOptimize(out.data());
        // Makes the compiler treat the buffer as read, so the writes into it count as needed work.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.cipher.size()));
}
BENCHMARK(BM_CodecDecode1MiB_RawEvpDecryptUpdate);

// The two steps apart.
void BM_CodecBase64DecodeBytes1MiB(benchmark::State& state) {
    const Fixture& data = Data();
    for (auto _ : state) {
        std::vector<uint8_t> bytes = Base64EncodeUtil::Base64DecodeBytes(data.base64);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.cipher.size()));
}
BENCHMARK(BM_CodecBase64DecodeBytes1MiB);

void BM_CodecAesDecrypt1MiB(benchmark::State& state) {
    const Fixture& data = Data();
    for (auto _ : state) {
        std::string text = AESEncryptUtil::Decrypt(data.cipher, kKey, kVector);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.cipher.size()));
}
BENCHMARK(BM_CodecAesDecrypt1MiB);

void BM_CodecBase64Encode1MiB(benchmark::State& state) {
    const Fixture& data = Data();
    for (auto _ : state) {
        std::string text = Base64EncodeUtil::Base64EncodeString(data.cipher);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.cipher.size()));
}
BENCHMARK(BM_CodecBase64Encode1MiB);

void BM_CodecZlibDecompressString1MiB(benchmark::State& state) {
    // Static because the library may enter this function several times while it settles the number
    // of iterations; the document is compressed only once.
    static const std::string compressed = ZlibHelper::CompressString(Data().document, 6);
    for (auto _ : state) {
        std::string text = ZlibHelper::DecompressString(compressed);
        benchmark::DoNotOptimize(text);
    }
    // The rate counts the text that comes out, not the smaller compressed input.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDocumentSize));
}
BENCHMARK(BM_CodecZlibDecompressString1MiB);

}  // namespace
