#pragma once
// Zip archives on libzip: unpacking into a folder (with or without a password) and packing a whole folder.
//
// UnZip reads every entry name first and refuses the archive, writing nothing, when a name (with "\" read as
// "/") is absolute, holds a ".." segment or would land outside the folder through a link already there, or
// when an entry is a symbolic link. Entries are copied in chunks of ChunkSize bytes; a stop token, checked
// between chunks, ends the unpacking early with false. Errors are logged; the archive is closed in every case.
#include <cstddef>
#include <stop_token>
#include <string>

class GZipHelper {
public:
    static constexpr size_t ChunkSize = 2048;
    // Chunks read from the archive at once.
    static constexpr size_t ChunksPerRead = 32;
    static constexpr int CompressionLevel = 5;

    // Entry names are read and written as UTF-8.
    static void SetCode();
    static bool UnZip(const std::string& fileToUnZip, const std::string& zipedFolder, std::stop_token stop = {});
    // An empty password is none.
    static bool UnZip(const std::string& fileToUnZip, const std::string& zipedFolder, const std::string& password,
                      std::stop_token stop = {});
    // One folder entry per folder (the starting folder's own name first), depth first, each followed by its
    // files, dated now, at CompressionLevel; ".meta" files are left out.
    static bool ZipAll(const std::string& folderToZip, const std::string& zipedFile);
};
