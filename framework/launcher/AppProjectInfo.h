#pragma once
// The product's constants. The AES key and vector and the crash-report ids are read from the settings ("AESKey",
// "AESIVector", "BuglyAppIDForAndroid", "BuglyAppIDForiOS"), whose defaults are the product's values; the game
// server's host is the deployment setting "ServerHost".
#include <string>

class AppProjectInfo {
public:
    static constexpr const char* AppName = "glimwick";
    static constexpr const char* PackageName = "com.quorvel.glimwick";
    static constexpr const char* SDKApiPrefix = "glimwick";

    static std::string AESKey();
    static std::string AESIVector();
    // "wss://" + the server host + "/8006/".
    static std::string WebSocketUrl();
    // "wss://" + the server host + "/8056/".
    static std::string WebSocketTestUrl();
    // The server host's name, without its port.
    static std::string Domain();
    static std::string BuglyAppIDForAndroid();
    static std::string BuglyAppIDForiOS();
};
