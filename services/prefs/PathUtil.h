#pragma once
// The folders of the program, each ending in "/", computed from the running engine's data folders on every use.
#include <string>

class PathUtil {
public:
    // The persistent (writable) data folder.
    static std::string RawDataPath();
    // The application's data folder.
    static std::string ProjectPath();
    // The packaged read-only (streaming) folder.
    static std::string StreamingAssetsPath();
    static std::string FileProtoStreamingAssetsPath();
};
