/*
 * Walks a folder tree into an open libzip archive. ZipFolder writes the folder's own entry, hands
 * its files to AddFile, then calls itself for the subfolders. Errors are logged where they occur
 * and travel up as false. libzip reads file contents when the archive is closed, so the files must
 * stay in place until then.
 */
#include "services/codec/ZipRecursiver.h"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include "framework/log/LogUtil.h"

namespace fs = std::filesystem;

ZipRecursiver::ZipRecursiver(zip_t* archive, const fs::path& startFolder, zip_flags_t nameFlags, int level,
                             fs::path skipFile)
    : archive(archive),
      startFolder(startFolder),
      startName(startFolder.filename().string()),
      nameFlags(nameFlags),
      level(level),
      skipFile(std::move(skipFile)) {}

std::string ZipRecursiver::EntryNameOf(const fs::path& folder) const {
    // With a start folder /a/Game, the folder /a/Game/x/y gives "x/y" and so "Game/x/y/"; the
    // start folder itself gives "." and so "Game/".
    const fs::path below = folder.lexically_relative(startFolder);
    if (below.empty() || below == ".")
        return startName + "/";
    return startName + "/" + below.generic_string() + "/";
}

bool ZipRecursiver::AddFile(const fs::path& file, const std::string& entryName) {
    // Offset 0 and length -1 take the whole file.
    zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
    if (!source) {
        LogUtil::LogError("[ZipRecursiver]Cannot read " + file.string() + ": " + zip_strerror(archive));
        return false;
    }
    // The overwrite flag replaces an entry that already has this name, where the call would
    // otherwise fail.
    const zip_int64_t index = zip_file_add(archive, entryName.c_str(), source, ZIP_FL_OVERWRITE | nameFlags);
    if (index < 0) {
        // The archive owns the source only after a successful add, so it is freed here and on no
        // later path.
        zip_source_free(source);
        LogUtil::LogError("[ZipRecursiver]Cannot add " + entryName + ": " + zip_strerror(archive));
        return false;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(level)) != 0 ||
        zip_file_set_mtime(archive, at, std::time(nullptr), 0) != 0) {
        LogUtil::LogError("[ZipRecursiver]Cannot set up " + entryName + ": " + zip_strerror(archive));
        return false;
    }
    return true;
}

bool ZipRecursiver::ZipFolder(const fs::path& folder) {
    bool ok = true;
    const std::string entryName = EntryNameOf(folder);
    if (zip_dir_add(archive, entryName.c_str(), nameFlags) < 0) {
        LogUtil::LogError("[ZipRecursiver]Cannot add " + entryName + ": " + zip_strerror(archive));
        ok = false;
    }
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    std::error_code ec;
    // The error-code overloads end the loop on a listing failure instead of throwing; what was
    // collected before it is still added.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kindError;
        // A linked folder is not followed, so a link back up the tree cannot loop the walk.
        if (it->is_directory(kindError) && !it->is_symlink(kindError))
            folders.push_back(it->path());
        else if (it->is_regular_file(kindError))
            files.push_back(it->path());
    }
    if (ec) {
        LogUtil::LogError("[ZipRecursiver]Cannot list " + folder.string() + ": " + ec.message());
        ok = false;
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& file : files) {
        if (file.extension() == ".meta")
            continue;
        std::error_code same;
        // Compares the files themselves, not the spelling of their paths. If the comparison fails
        // it yields false and the file is added.
        if (!skipFile.empty() && fs::equivalent(file, skipFile, same))
            continue;
        if (!AddFile(file, entryName + file.filename().string()))
            ok = false;
    }
    for (const fs::path& sub : folders) {
        if (!ZipFolder(sub))
            return false;
    }
    return ok;
}
