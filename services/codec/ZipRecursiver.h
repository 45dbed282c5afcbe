#pragma once
// Adds a folder and, depth first, each of its subfolders to an open archive: one folder entry per folder, named
// after its path below the starting folder's parent, followed by its files. Names are sorted, so an archive of
// the same tree lists its entries in the same order.
#include <zip.h>

#include <filesystem>
#include <string>

class ZipRecursiver {
public:
    // `skipFile` is a file never added (the archive being written, when it lies in the tree).
    ZipRecursiver(zip_t* archive, const std::filesystem::path& startFolder, zip_flags_t nameFlags, int level,
                  std::filesystem::path skipFile = {});

    // False when this folder had an error; a failing subfolder also stops the walk.
    bool ZipFolder(const std::filesystem::path& folder);

private:
    std::string EntryNameOf(const std::filesystem::path& folder) const;
    bool AddFile(const std::filesystem::path& file, const std::string& entryName);

    zip_t* archive;
    std::filesystem::path startFolder;
    std::string startName;
    zip_flags_t nameFlags;
    int level;
    std::filesystem::path skipFile;
};
