/*
 * Enciphers and deciphers byte vectors with single DES in CBC mode through OpenSSL. Both public
 * methods go to Run, which differs only in the direction flag and in demanding whole blocks when
 * deciphering. Each call has its own cipher context, while the fetched cipher is shared.
 */
#include "services/codec/DESEncryptUtil.h"

#include <climits>

#include <openssl/provider.h>

#include "platform/runtime/Exceptions.h"
#include "services/codec/CryptographicException.h"
#include "services/codec/OpenSslHandles.h"

namespace {

// Single DES lives in OpenSSL's legacy provider. It is loaded into a library context of our own, made once and
// only read afterwards, so the process-wide default context stays as it is.
const EVP_CIPHER* DesCbc() {
    // Set up by the first call that gets past Run's argument checks, then kept for the life of the
    // process; if set-up throws, the next call tries again.
    static const EVP_CIPHER* const cipher = [] {
        OSSL_LIB_CTX* context = OSSL_LIB_CTX_new();
        if (context == nullptr || OSSL_PROVIDER_load(context, "legacy") == nullptr ||
            OSSL_PROVIDER_load(context, "default") == nullptr) {
            codec_detail::ThrowCipherError("DES is not available (OpenSSL legacy provider)");
        }
        EVP_CIPHER* fetched = EVP_CIPHER_fetch(context, "DES-CBC", nullptr);
        if (fetched == nullptr) {
            codec_detail::ThrowCipherError("DES is not available");
        }
        return fetched;
    }();
    return cipher;
}

std::vector<uint8_t> Run(bool encrypt, const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& key,
                         const std::vector<uint8_t>& vector) {
    // OpenSSL gets the key and vector as bare pointers and reads 8 bytes from each, so a shorter
    // one would be read past its end.
    if (key.size() != 8) {
        throw runtime::ArgumentException("Specified key is not a valid size for this algorithm.");
    }
    if (vector.size() != 8) {
        throw runtime::ArgumentException(
            "Specified initialization vector (IV) does not match the block size for this algorithm.");
    }
    // The update call takes an int length, and the margin keeps the padded total within int as
    // well.
    if (bytes.size() > static_cast<size_t>(INT_MAX - 16)) {
        throw runtime::ArgumentException("The data is too long for DES.");
    }
    if (!encrypt && bytes.size() % 8 != 0) {
        throw CryptographicException("The input data is not a complete block.");
    }
    codec_detail::CipherCtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), DesCbc(), nullptr, key.data(), vector.data(), encrypt ? 1 : 0) != 1) {
        codec_detail::ThrowCipherError("DES set-up failed");
    }
    // Padding stays on, OpenSSL's default, and adds 1 to 8 bytes: 5 bytes become 8, and 8 become
    // 16, which is why a full extra block of room is needed.
    std::vector<uint8_t> out(bytes.size() + 8);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, bytes.data(), static_cast<int>(bytes.size())) != 1) {
        codec_detail::ThrowCipherError("DES failed");
    }
    // When deciphering, the last block is held back until this call, which checks and strips its
    // padding. Success shows only that the padding was well formed, not that the key was the right
    // one.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        codec_detail::TakeOpenSslError();
        throw CryptographicException("Padding is invalid and cannot be removed.");
    }
    out.resize(static_cast<size_t>(written + last));
    return out;
}

}  // namespace

std::vector<uint8_t> DESEncryptUtil::Encrypt(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& key,
                                             const std::vector<uint8_t>& vector) {
    return Run(true, bytes, key, vector);
}

std::vector<uint8_t> DESEncryptUtil::Decrypt(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& key,
                                             const std::vector<uint8_t>& vector) {
    return Run(false, bytes, key, vector);
}
