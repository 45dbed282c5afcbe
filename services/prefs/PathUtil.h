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
    // In development mode the streaming folder; otherwise, in the editor, on a mobile platform, on the Windows
    // player or in the macOS editor, the persistent data folder; on any other platform the empty text.
    static std::string DataPath();
    // "www/" + the platform's name + "/".
    static std::string PlatformSubDataPath();
    static std::string PlatformDataPath();
    static std::string FileProtoStreamingAssetsPath();
    static std::string FileProtoPlatformDataPath();
};
