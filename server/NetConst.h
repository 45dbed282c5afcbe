#pragma once
// The game server's endpoints. The two WebSocket addresses are written by the start-up chain from the product's
// constants; AfterInit picks the one the connection uses by the build's channel type.
#include <string>

class NetConst {
public:
    static inline std::string WebSocketReleaseUrl;
    static inline std::string WebSocketTestUrl;
    // The address the connection manager connects to.
    static inline std::string WebSocketUrl;

    // The test address for LocalDebug, the release address for NetCheck and NetRelease; any other channel type
    // leaves the address as it is.
    static void AfterInit();
};
