/*
 * Empties a folder in two passes, plain files and links first and real subfolders after them. The
 * first failure ends the work with an IOException, and what was deleted by then stays deleted.
 */
#include "services/prefs/IOUtil.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, const std::error_code& error) {
    throw runtime::IOException("[IOUtil]" + what + " " + path.string() + ": " + error.message());
}

}  // namespace

void IOUtil::DeleteTargetFolderTheAllFileAndFolder(const std::string& path) {
    std::error_code error;
    // The status is that of the path itself, so a link to a folder is refused like a missing
    // folder.
    if (!fs::is_directory(fs::symlink_status(path, error)))
        throw runtime::IOException("[IOUtil]Could not find a part of the path: " + path);

    // The entries are collected before anything is deleted, so the listing never runs over a
    // changing folder.
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error) && !it->is_symlink(error))
            folders.push_back(it->path());
        else
            files.push_back(it->path());
    }
    if (error)
        Fail("Cannot list", path, error);

    for (const fs::path& file : files) {
        // False without an error means the file was already gone, which is accepted.
        if (!fs::remove(file, error) && error)
            Fail("Cannot delete", file, error);
    }
    for (const fs::path& folder : folders) {
        if (fs::remove_all(folder, error) == static_cast<std::uintmax_t>(-1) || error)
            Fail("Cannot delete", folder, error);
    }
}
