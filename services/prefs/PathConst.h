#pragma once
// The data files and folders of the program under the writable data folder. The folder paths are computed
// from PathUtil::RawDataPath on every use, so they always name the running engine's data folder.
#include <string>

class PathConst {
public:
    // RawDataPath + "Data/Config/": the cached operation configuration, game settings and configuration files.
    static std::string ConfigDir();
    static std::string OperationConfigPath();
    static inline const std::string WssGameConfigFilePrefix = "W";
    // Set by the server link to ConfigDir + "W" + the game settings' hash + ".bytes" before it uses that file.
    static inline std::string WssGameConfigPath;
    // RawDataPath + "Log/": the debug log files.
    static std::string LogDir();
    static inline const std::string ReceivedLog = "_Received.log";
    static inline const std::string UnhandledLog = "_Unhandled.log";
};
