#include "services/codec/AESEncryptUtil.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "platform/runtime/Exceptions.h"
#include "services/codec/Base64Decoding.h"
#include "services/codec/CryptographicException.h"
#include "services/codec/EncryptConst.h"
#include "services/codec/OpenSslHandles.h"
#include "services/codec/UTF8Encoding.h"

namespace {

constexpr size_t kBlock = 16;
// EVP takes int lengths; longer inputs go through in slices of whole blocks.
constexpr size_t kMaxSlice = size_t{1} << 30;

// The cipher of a key size, fetched once: a cipher named by EVP_aes_128_cbc() and the like is looked up again
// in the provider tables at every set-up.
const EVP_CIPHER* Fetched(const char* name) {
    EVP_CIPHER* fetched = EVP_CIPHER_fetch(nullptr, name, nullptr);
    if (fetched == nullptr) {
        codec_detail::ThrowCipherError(std::string(name) + " is not available");
    }
    return fetched;
}

const EVP_CIPHER* CipherFor(std::string_view key, std::string_view vector) {
    const EVP_CIPHER* cipher = nullptr;
    switch (key.size()) {
        case 16: {
            static const EVP_CIPHER* const aes128 = Fetched("AES-128-CBC");
            cipher = aes128;
            break;
        }
        case 24: {
            static const EVP_CIPHER* const aes192 = Fetched("AES-192-CBC");
            cipher = aes192;
            break;
        }
        case 32: {
            static const EVP_CIPHER* const aes256 = Fetched("AES-256-CBC");
            cipher = aes256;
            break;
        }
        default:
            throw runtime::ArgumentException("Specified key is not a valid size for this algorithm.");
    }
    if (vector.size() != kBlock) {
        throw runtime::ArgumentException(
            "Specified initialization vector (IV) does not match the block size for this algorithm.");
    }
    return cipher;
}

// One AES-CBC pass without padding; successive Run calls continue the chain.
class AesCbc {
public:
    AesCbc(bool encrypt, std::string_view key, std::string_view vector) : ctx_(EVP_CIPHER_CTX_new()) {
        const EVP_CIPHER* cipher = CipherFor(key, vector);
        if (!ctx_) {
            codec_detail::ThrowCipherError("AES context allocation failed");
        }
        const auto* k = reinterpret_cast<const unsigned char*>(key.data());
        const auto* iv = reinterpret_cast<const unsigned char*>(vector.data());
        if (EVP_CipherInit_ex(ctx_.get(), cipher, nullptr, k, iv, encrypt ? 1 : 0) != 1 ||
            EVP_CIPHER_CTX_set_padding(ctx_.get(), 0) != 1) {
            codec_detail::ThrowCipherError("AES set-up failed");
        }
    }

    // Whole blocks from `in` to `out`, which may be the same buffer.
    void Run(const uint8_t* in, uint8_t* out, size_t length) {
        size_t done = 0;
        while (done < length) {
            const size_t slice = std::min(kMaxSlice, length - done);
            int written = 0;
            if (EVP_CipherUpdate(ctx_.get(), out + done, &written, in + done, static_cast<int>(slice)) != 1 ||
                static_cast<size_t>(written) != slice) {
                codec_detail::ThrowCipherError("AES failed");
            }
            done += slice;
        }
    }

private:
    codec_detail::CipherCtxPtr ctx_;
};

// Deciphered bytes to text: cut before the first NUL unless it is the first character, ill-formed UTF-8
// replaced.
void FinishText(std::string& text) {
    const void* nul = std::memchr(text.data(), '\0', text.size());
    if (nul != nullptr && nul != text.data()) {
        text.resize(static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
    }
    UTF8Encoding::Sanitize(text);
}

[[noreturn]] void ThrowIncompleteBlock() {
    throw CryptographicException("The input data is not a complete block.");
}

// Base64 characters per slice of the fused decoder: small enough that a slice's bytes are still in the cache
// when they are deciphered, and a whole number of 32-character blocks.
constexpr size_t kSliceChars = 64 * 1024;

}  // namespace

std::vector<uint8_t> AESEncryptUtil::Encrypt(std::string_view text, std::string_view key, std::string_view vector) {
    AesCbc cipher(true, key, vector);
    const size_t padded = (text.size() + kBlock - 1) / kBlock * kBlock;
    std::vector<uint8_t> bytes(padded, 0);
    if (padded == 0) {
        return bytes;
    }
    std::memcpy(bytes.data(), text.data(), text.size());
    cipher.Run(bytes.data(), bytes.data(), padded);
    return bytes;
}

std::vector<uint8_t> AESEncryptUtil::Encrypt(std::string_view text) {
    return Encrypt(text, EncryptConst::AES_Key, EncryptConst::AES_IVector);
}

std::string AESEncryptUtil::Decrypt(const uint8_t* bytes, size_t length, std::string_view key,
                                    std::string_view vector) {
    AesCbc cipher(false, key, vector);
    if (length % kBlock != 0) {
        ThrowIncompleteBlock();
    }
    std::string text(length, '\0');
    cipher.Run(bytes, reinterpret_cast<uint8_t*>(text.data()), length);
    FinishText(text);
    return text;
}

std::string AESEncryptUtil::Decrypt(const uint8_t* bytes, size_t length) {
    return Decrypt(bytes, length, EncryptConst::AES_Key, EncryptConst::AES_IVector);
}

std::string AESEncryptUtil::DecryptBase64(std::string_view base64, std::string_view key, std::string_view vector) {
    AesCbc cipher(false, key, vector);
    std::string text(codec_detail::Base64DecodedCapacity(base64.size()), '\0');
    auto* out = reinterpret_cast<uint8_t*>(text.data());
    const auto* in = reinterpret_cast<const uint8_t*>(base64.data());
    const uint8_t* end = in + base64.size();
    size_t decoded = 0;
    size_t deciphered = 0;
    bool last = false;
    while (!last) {
        const uint8_t* stop = in + std::min(kSliceChars, static_cast<size_t>(end - in));
        decoded += codec_detail::Base64DecodeBlocks(in, stop, out + decoded);
        // The block step stops early at blanks, padding or a bad character; the rest is decoded in one go.
        last = in != stop || stop == end;
        if (last) {
            decoded += codec_detail::Base64DecodeTail(in, end, out + decoded);
            if (decoded % kBlock != 0) {
                ThrowIncompleteBlock();
            }
        }
        const size_t ready = decoded / kBlock * kBlock;
        cipher.Run(out + deciphered, out + deciphered, ready - deciphered);
        deciphered = ready;
    }
    text.resize(decoded);
    FinishText(text);
    return text;
}

std::string AESEncryptUtil::DecryptBase64(std::string_view base64) {
    return DecryptBase64(base64, EncryptConst::AES_Key, EncryptConst::AES_IVector);
}
