#pragma once
// The product's constants as the framework half reads them at run time; empty until the main entry fills them.
#include <string>

class AppProjectInfo_Frame {
public:
    static inline std::string AppName;
    static inline std::string PackageName;
    // Secrets: never log or show them.
    static inline std::string AESKey;
    static inline std::string AESIVector;
    static inline std::string WebSocketUrl;
    static inline std::string WebSocketTestUrl;
    static inline std::string Domain;
    static inline std::string SDKApiPrefix;
    static inline std::string BuglyAppIDForAndroid;
    static inline std::string BuglyAppIDForiOS;
};
