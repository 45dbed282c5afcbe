/*
 * Checks server-given names, replaces cache files in one step and reads them back, and converts
 * between plain text and the enciphered form on disk. Writing reports failure through its result
 * and the log, while reading throws, so callers handle the two differently. The functions keep no
 * state between calls.
 */
#include "server/login/LoginCacheFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "framework/log/LogUtil.h"
#include "platform/runtime/Exceptions.h"
#include "services/codec/AESEncryptUtil.h"
#include "services/codec/Base64EncodeUtil.h"
#include "services/serialize/SerializeUtil.h"

namespace LoginCacheFile {

namespace {

bool IsNameChar(char c, bool first) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
        return true;
    // A dot is refused in first place, which rules out ".", ".." and hidden files; "a.json"
    // passes. Slashes are refused everywhere, so a name cannot leave its directory.
    return !first && c == '.';
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from the count reached; one
        // interrupted by a signal before writing anything is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 64)
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (!IsNameChar(name[i], i == 0))
            return false;
    }
    return true;
}

bool WriteAtomic(const std::string& path, std::string_view bytes, const std::string& what) {
    // The temporary file sits in the target's own directory, because a rename replaces a file in
    // one step only within one file system.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        LogUtil::LogErrorFormat("[LoginCtrl]Can't write {0}: {1}", what, std::strerror(errno));
        return false;
    }
    // An older temporary file may carry wider rights; the cache is the owner's only.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    // The bytes are flushed to the device before the rename; otherwise a crash could leave the
    // final name on a file whose contents never arrived.
    const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept because close may overwrite errno. If the write succeeded and the rename failed, the
    // log uses the fresh errno instead.
    const int savedErrno = errno;
    ::close(fd);
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        LogUtil::LogErrorFormat("[LoginCtrl]Can't write {0}: {1}", what, std::strerror(ok ? errno : savedErrno));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw runtime::IOException("Can't read " + path);
    std::ostringstream out;
    // An empty file inserts nothing, which sets the fail bit on out and not on in, so the result
    // is an empty string and no exception.
    out << in.rdbuf();
    if (in.bad())
        throw runtime::IOException("Can't read " + path);
    return out.str();
}

bool Exists(const std::string& path) {
    // The overload with an error code does not throw; a missing path, an unreadable one or a
    // directory gives false.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string Encipher(std::string_view text) {
    return Base64EncodeUtil::Base64EncodeString(AESEncryptUtil::Encrypt(text));
}

bool IsConfigDocument(std::string_view bytes) {
    try {
        // Bad Base64, a failed decipher or broken JSON that surfaces as an exception means "no"
        // here, and so does valid JSON with another root, such as an array.
        const Json document = SerializeUtil::Parse(AESEncryptUtil::DecryptBase64(bytes));
        return document.is_object();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace LoginCacheFile
