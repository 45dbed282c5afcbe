#pragma once
// The game server's endpoints. The two WebSocket addresses start as the framework's empty defaults and are
// written by the start-up chain from the product's constants; AfterInit picks, by the build's channel type, the
// WebSocket address the connection uses, the asset server's base address and the server-list address.
#include <bit>
#include <cstdint>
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
    // The server-list script on the asset host; nothing reads it.
    static inline std::string LoginWebUrl;

    static inline const bool IsLittleEndian = std::endian::native == std::endian::little;

    // Not read by anything.
    static inline std::string AppTcpHost;
    static inline int32_t AppTcpPort = 0;
    static inline std::string GamePlayTcpHost;
    static inline int32_t GamePlayTcpPort = 0;

    // By channel type, on the setting "AssetHost":
    //   LocalDebug: the test WebSocket address, "https://<host>/assets/debug/", "https://<host>/Test/server_list.php"
    //   NetCheck: the release one, ".../assets/check/", ".../LoginServer/server_list.php"
    //   NetRelease: the release one, ".../assets/release/", ".../ZizIzav/server_list.php"
    // Any other channel type leaves all three as they are.
    static void AfterInit();

    // The platform channel's answer, asked on every call; false while no channel is installed.
    static bool IsNetAvailable();
};
