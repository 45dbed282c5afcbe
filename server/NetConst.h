#pragma once
// The game server's endpoints. The two WebSocket addresses start as the framework's empty defaults and are
// written by the start-up chain from the product's constants; AfterInit picks, by the build's channel type, the
// WebSocket address the connection uses and the asset server's base address.
#include <string>

#include "framework/launcher/Tavorin/AppProjectInfo.h"

class NetConst {
public:
    static inline std::string WebSocketReleaseUrl = Tavorin::AppProjectInfo::WebSocketUrl;
    static inline std::string WebSocketTestUrl = Tavorin::AppProjectInfo::WebSocketTestUrl;
    // The address the connection manager connects to.
    static inline std::string WebSocketUrl;
    // The asset server's base address, ending in "/"; the hot update reads it when its chain starts.
    static inline std::string AssetsWebUrl;

    // The test WebSocket address for LocalDebug, the release one for NetCheck and NetRelease; the asset address
    // "https://" + the setting "AssetHost" + "/assets/debug/", "/assets/check/" or "/assets/release/". Any other
    // channel type leaves both as they are.
    static void AfterInit();
};
