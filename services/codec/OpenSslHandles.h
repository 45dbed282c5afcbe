#pragma once
// Owning handles of the OpenSSL objects the codecs make for every call, and the text of OpenSSL's last error.
#include <memory>
#include <string>

#include <openssl/bn.h>
#include <openssl/evp.h>

namespace codec_detail {

struct OpenSslDeleter {
    void operator()(EVP_CIPHER_CTX* p) const { EVP_CIPHER_CTX_free(p); }
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
    void operator()(BIGNUM* p) const { BN_clear_free(p); }
};

using CipherCtxPtr = std::unique_ptr<EVP_CIPHER_CTX, OpenSslDeleter>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, OpenSslDeleter>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, OpenSslDeleter>;
using PkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, OpenSslDeleter>;
using BignumPtr = std::unique_ptr<BIGNUM, OpenSslDeleter>;

// The calling thread's oldest queued OpenSSL error as text (empty when none); clears the queue.
std::string TakeOpenSslError();

// Throws CryptographicException with `what` and OpenSSL's error text.
[[noreturn]] void ThrowCipherError(const std::string& what);

}  // namespace codec_detail
