/*
 * Compares downloaded bytes with their listed size and digest, and writes bytes to disk through a
 * temporary file. The functions share no state, and WriteReplacing does no checking itself, so a
 * caller runs Mismatch first. Both report failure as text, with an empty string meaning success.
 */
#include "services/hotupdate/DownloadCheck.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

std::string DownloadCheck::Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1)
        return {};
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // The high half of the byte comes first: 0x3F gives "3f".
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 0x0F];
    }
    return hex;
}

std::string DownloadCheck::Mismatch(std::string_view bytes, int64_t length, const std::string& md5) {
    // The size is compared first, which spares hashing a truncated download.
    if (static_cast<int64_t>(bytes.size()) != length)
        return "received " + std::to_string(bytes.size()) + " bytes, listed " + std::to_string(length);
    const std::string actual = Md5Hex(bytes);
    // The size test must come first, as std::equal would otherwise read past the end of a shorter
    // md5.
    const bool same = actual.size() == md5.size() &&
                      std::equal(actual.begin(), actual.end(), md5.begin(),
                                 [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    if (!same)
        return "MD5 " + actual + " differs from the listed " + md5;
    return {};
}

std::string DownloadCheck::WriteReplacing(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ec;
    // A bare file name has no parent folder to create.
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    if (ec)
        return "cannot create " + target.parent_path().string() + ": " + ec.message();
    const fs::path partial(path + ".download");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a late write error shows in the check below.
        out.close();
        if (!out) {
            fs::remove(partial, ec);
            return "cannot write " + partial.string();
        }
    }
    fs::rename(partial, target, ec);
    if (ec) {
        // The message is built before the removal, which overwrites ec.
        const std::string cause = "cannot replace " + path + ": " + ec.message();
        fs::remove(partial, ec);
        return cause;
    }
    return {};
}
