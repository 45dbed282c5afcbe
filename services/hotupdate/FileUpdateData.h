#pragma once
// One file of the hot update still to download: where it lies on the asset server, where it goes, and what the
// server's list says of it.
#include <cstdint>
#include <string>

class FileUpdateData {
public:
    // The file's path relative to the platform folder.
    std::string abName;
    // As listed: hexadecimal digits, compared without regard to letter case once the file is downloaded.
    std::string md5;
    // The size in bytes, as listed.
    int32_t length = 0;
    std::string downServUrl;
    std::string saveLoaclPath;
};
