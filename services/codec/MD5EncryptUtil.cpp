/*
 * Computes MD5 digests through OpenSSL's incremental interface, wrapped in a small class that is
 * set up, fed and then finished once. A text takes a single update, a file one per block of up to
 * 64 KiB, so a large file is not held in memory as a whole.
 */
#include "services/codec/MD5EncryptUtil.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/runtime/Exceptions.h"
#include "services/codec/OpenSslHandles.h"

namespace {

class Md5 {
public:
    Md5() : ctx_(EVP_MD_CTX_new()) {
        if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), EVP_md5(), nullptr) != 1) {
            codec_detail::ThrowCipherError("MD5 set-up failed");
        }
    }
    void Update(const void* data, size_t length) {
        if (EVP_DigestUpdate(ctx_.get(), data, length) != 1) {
            codec_detail::ThrowCipherError("MD5 failed");
        }
    }
    // To be called once, as it finishes the context. Each byte gives two digits, high half first,
    // so 0x3A becomes "3A" and MD5's 16 bytes make 32 digits.
    std::string HexDigest(bool upperCase) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(ctx_.get(), digest, &length) != 1) {
            codec_detail::ThrowCipherError("MD5 failed");
        }
        const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
        std::string text;
        text.reserve(length * 2);
        for (unsigned int i = 0; i < length; ++i) {
            text.push_back(digits[digest[i] >> 4]);
            text.push_back(digits[digest[i] & 15]);
        }
        return text;
    }

private:
    codec_detail::MdCtxPtr ctx_;
};

}  // namespace

std::string MD5EncryptUtil::GetStringMD5(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    Md5 md5;
    md5.Update(text.data(), text.size());
    return md5.HexDigest(true);
}

std::string MD5EncryptUtil::GetFileMD5(const std::string& filePath) {
    try {
        std::ifstream file(filePath, std::ios::binary);
        if (!file) {
            throw runtime::IOException("Could not open file '" + filePath + "': " + std::strerror(errno));
        }
        Md5 md5;
        std::vector<char> buffer(64 * 1024);
        while (file) {
            file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            // The last read usually comes up short and sets the fail state, so the count, not the
            // stream's state, decides what is hashed.
            if (file.gcount() > 0) {
                md5.Update(buffer.data(), static_cast<size_t>(file.gcount()));
            }
        }
        // Reaching the end sets eof and fail but not bad, which is left for real read errors.
        if (file.bad()) {
            throw runtime::IOException("Could not read file '" + filePath + "'");
        }
        return md5.HexDigest(false);
    } catch (const std::exception& e) {
        throw runtime::IOException(std::string("GetFileMD5 fail error: ") + e.what());
    }
}
