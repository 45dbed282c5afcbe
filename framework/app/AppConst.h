#pragma once
// Framework constants and switches.
#include <string>

class AppConst {
public:
    // Whether this is a debug version: true until the platform channel is installed, then the channel's answer.
    // Debug log files are written while it is set.
    static inline bool IsDebugVersion = true;
    // Whether info logging is on.
    static inline bool IsEnabledDebugLog = true;
    static inline std::string InternalLanguage = "en";
    static inline std::string DefaultLanguage = "en";
};
