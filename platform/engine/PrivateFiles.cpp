/*
 * Creates folders and files with owner-only modes through POSIX calls, reporting failure by a
 * false result and a text in `error`, which is left alone on success.
 */
#include "platform/engine/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

bool CreatePrivateFolders(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    if (path.empty()) {
        error = "empty folder path";
        return false;
    }
    fs::path partial;
    // Normalising first removes "." and ".." steps: "/data/./a/../b/" is walked as "/", "/data",
    // "/data/b", then an empty last part from the trailing slash, which is skipped.
    for (const auto& part : fs::path(path).lexically_normal()) {
        partial /= part;
        if (part.empty())
            continue;
        struct stat st {};
        if (::stat(partial.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                error = partial.string() + " is not a folder";
                return false;
            }
            continue;
        }
        // EEXIST is accepted because another thread or process may make the folder between stat
        // and mkdir.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + partial.string() + ": " + std::strerror(errno);
            return false;
        }
        // The umask may have taken bits away; a private folder needs exactly rwx for its owner.
        ::chmod(partial.c_str(), 0700);
    }
    return true;
}

bool MakePrivateFile(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    // The mode given to open applies only to a new file, so an existing one is narrowed here; its
    // contents stay, as open does not truncate.
    const bool ok = ::fchmod(fd, 0600) == 0;
    if (!ok)
        error = "cannot restrict " + path + ": " + std::strerror(errno);
    ::close(fd);
    return ok;
}

}  // namespace engine
