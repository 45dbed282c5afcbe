/*
 * Converts RSA keys between their XML text and OpenSSL key objects, and encrypts or decrypts one
 * block with them. A single table of elements drives both directions: ReadKey looks each one up
 * and WriteKey prints them in turn. Encrypt and Decrypt parse the key text anew on every call and
 * keep nothing afterwards.
 */
#include "services/codec/RSAEncryptUtil.h"

#include <optional>
#include <string_view>

#include <openssl/core_names.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include "services/codec/Base64EncodeUtil.h"
#include "services/codec/CryptographicException.h"
#include "services/codec/OpenSslHandles.h"

namespace {

using codec_detail::BignumPtr;
using codec_detail::PkeyCtxPtr;
using codec_detail::PkeyPtr;

constexpr int kKeyBits = 1024;

// The XML element names in the order the key-value form writes them, with OpenSSL's names of the same numbers.
struct KeyPart {
    const char* element;
    const char* param;
    bool isPrivate;
};
// The modulus must stay ahead of the private parts, because WriteKey derives their widths from it.
// Reading does not depend on the order within the XML.
constexpr KeyPart kParts[] = {
    {"Modulus", OSSL_PKEY_PARAM_RSA_N, false},
    {"Exponent", OSSL_PKEY_PARAM_RSA_E, false},
    {"P", OSSL_PKEY_PARAM_RSA_FACTOR1, true},
    {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2, true},
    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1, true},
    {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2, true},
    {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1, true},
    {"D", OSSL_PKEY_PARAM_RSA_D, true},
};

// The text between <name> and </name> inside the RSAKeyValue root, or nothing when the element is missing.
std::optional<std::string_view> ElementText(std::string_view xml, std::string_view name) {
    // This is a plain search, so a tag with attributes or spaces counts as missing. The brackets
    // are part of the search, which keeps "P" from matching inside "<DP>". The result is a view
    // into the caller's text and must not outlive it.
    std::string open = "<";
    open.append(name).push_back('>');
    std::string close = "</";
    close.append(name).push_back('>');
    const size_t start = xml.find(open);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const size_t begin = start + open.size();
    const size_t end = xml.find(close, begin);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return xml.substr(begin, end - begin);
}

PkeyPtr ReadKey(const std::string& xmlText, bool needPrivate) {
    std::string_view xml = xmlText;
    const std::optional<std::string_view> root = ElementText(xml, "RSAKeyValue");
    if (!root) {
        throw CryptographicException("The key text is not an RSAKeyValue element.");
    }
    std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> builder(OSSL_PARAM_BLD_new(), &OSSL_PARAM_BLD_free);
    // The builder keeps only pointers to the pushed numbers until OSSL_PARAM_BLD_to_param copies
    // them, so they must stay alive up to that call.
    std::vector<BignumPtr> numbers;
    for (const KeyPart& part : kParts) {
        // A private key text therefore also serves where a public one is wanted, its private
        // elements being ignored. The reverse fails at the missing "P".
        if (part.isPrivate && !needPrivate) {
            continue;
        }
        const std::optional<std::string_view> text = ElementText(*root, part.element);
        if (!text) {
            throw CryptographicException(std::string("The key text lacks the element ") + part.element + ".");
        }
        std::vector<uint8_t> bytes;
        try {
            bytes = Base64EncodeUtil::Base64DecodeBytes(*text);
        } catch (const std::exception& e) {
            // Decoder errors are replaced, so that callers meet one exception type for a bad key
            // text.
            throw CryptographicException(std::string("The key element ") + part.element + " is not Base64.");
        }
        // The bytes are read as an unsigned big-endian number: "AQAB" decodes to 01 00 01, which
        // is 65537. Leading zero bytes do not change the value, so the padded numbers of WriteKey
        // read back unchanged.
        BignumPtr number(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
        if (!number || !builder || OSSL_PARAM_BLD_push_BN(builder.get(), part.param, number.get()) != 1) {
            codec_detail::ThrowCipherError("RSA key set-up failed");
        }
        numbers.push_back(std::move(number));
    }
    std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(OSSL_PARAM_BLD_to_param(builder.get()),
                                                                   &OSSL_PARAM_free);
    PkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    // Stays null until EVP_PKEY_fromdata succeeds; the PkeyPtr returned below then takes
    // ownership.
    EVP_PKEY* key = nullptr;
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
        EVP_PKEY_fromdata(ctx.get(), &key, needPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, params.get()) != 1) {
        codec_detail::ThrowCipherError("The RSA key text is not a valid key");
    }
    return PkeyPtr(key);
}

std::string WriteKey(EVP_PKEY* key, bool withPrivate) {
    std::string xml = "<RSAKeyValue>";
    size_t modulusBytes = 0;
    for (const KeyPart& part : kParts) {
        if (part.isPrivate && !withPrivate) {
            continue;
        }
        // A null pointer makes OpenSSL allocate the number, which the caller must free; BignumPtr
        // does so and clears it.
        BIGNUM* raw = nullptr;
        if (EVP_PKEY_get_bn_param(key, part.param, &raw) != 1) {
            codec_detail::ThrowCipherError("RSA key export failed");
        }
        BignumPtr number(raw);
        size_t width = static_cast<size_t>(BN_num_bytes(number.get()));
        // As the key-value form writes them: D as wide as the modulus, the other private numbers half as wide.
        if (part.param == std::string_view(OSSL_PKEY_PARAM_RSA_N)) {
            modulusBytes = width;
        } else if (part.param == std::string_view(OSSL_PKEY_PARAM_RSA_D)) {
            width = modulusBytes;
        } else if (part.isPrivate) {
            width = (modulusBytes + 1) / 2;
        }
        // For a 1024-bit key the modulus and D take 128 bytes and the other private numbers 64,
        // while the exponent keeps its shortest form, 3 bytes for 65537. BN_bn2binpad fills up
        // with leading zeros and fails if the number is wider than the buffer.
        std::vector<uint8_t> bytes(width);
        if (BN_bn2binpad(number.get(), bytes.data(), static_cast<int>(width)) < 0) {
            codec_detail::ThrowCipherError("RSA key export failed");
        }
        xml.append("<").append(part.element).append(">");
        xml.append(Base64EncodeUtil::Base64EncodeString(bytes));
        xml.append("</").append(part.element).append(">");
    }
    return xml + "</RSAKeyValue>";
}

}  // namespace

void RSAEncryptUtil::GenerateKey(std::string& privateKey, std::string& publicKey) {
    // The key size is a variadic argument that OpenSSL reads as size_t, so the cast from int is
    // required.
    PkeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(kKeyBits)));
    if (!key) {
        codec_detail::ThrowCipherError("RSA key generation failed");
    }
    privateKey = WriteKey(key.get(), true);
    publicKey = WriteKey(key.get(), false);
}

std::vector<uint8_t> RSAEncryptUtil::Encrypt(const std::vector<uint8_t>& bytes, const std::string& publicKey) {
    PkeyPtr key = ReadKey(publicKey, false);
    PkeyCtxPtr ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    size_t length = 0;
    // With no output buffer the last call only reports the space needed, 128 bytes for a 1024-bit
    // key. The padding takes at least 11 of them, which leaves room for 117 bytes of data.
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_encrypt(ctx.get(), nullptr, &length, bytes.data(), bytes.size()) != 1) {
        codec_detail::ThrowCipherError("RSA encryption failed");
    }
    std::vector<uint8_t> out(length);
    if (EVP_PKEY_encrypt(ctx.get(), out.data(), &length, bytes.data(), bytes.size()) != 1) {
        codec_detail::ThrowCipherError("RSA encryption failed (data too long for the key?)");
    }
    out.resize(length);
    return out;
}

std::vector<uint8_t> RSAEncryptUtil::Decrypt(const std::vector<uint8_t>& bytes, const std::string& privateKey) {
    PkeyPtr key = ReadKey(privateKey, true);
    PkeyCtxPtr ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    size_t length = 0;
    // The padding must be the one Encrypt sets, and it is set after the init call, which starts
    // the operation afresh.
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_decrypt(ctx.get(), nullptr, &length, bytes.data(), bytes.size()) != 1) {
        codec_detail::ThrowCipherError("RSA decryption failed");
    }
    // The length so far is an upper bound. The second call replaces it with the true size, so a
    // 5-byte message leaves 5 bytes after the resize.
    std::vector<uint8_t> out(length);
    if (EVP_PKEY_decrypt(ctx.get(), out.data(), &length, bytes.data(), bytes.size()) != 1) {
        codec_detail::ThrowCipherError("RSA decryption failed");
    }
    out.resize(length);
    return out;
}
