/*
 * Derives the connection, asset and server-list addresses from the channel type and answers
 * whether the network is available. The source WebSocket addresses must be written before
 * AfterInit, because Apply copies their current text.
 */
#include "server/NetConst.h"

#include "channel/Channel.h"
#include "framework/app/AppConst.h"
#include "framework/settings/Settings.h"

namespace {

std::string AssetHostUrl() {
    return "https://" + Settings::Current().Get("AssetHost");
}

// Writes the three addresses together, so they belong to one channel.
void Apply(const std::string& webSocketUrl, const char* channelFolder, const char* loginFolder) {
    NetConst::WebSocketUrl = webSocketUrl;
    NetConst::AssetsWebUrl = AssetHostUrl() + "/assets/" + channelFolder + "/";
    NetConst::LoginWebUrl = AssetHostUrl() + "/" + loginFolder + "/server_list.php";
}

}  // namespace

void NetConst::AfterInit() {
    switch (AppConst::ChannelType) {
        case ChannelType::NetRelease:
            Apply(WebSocketReleaseUrl, "release", "ZizIzav");
            break;
        case ChannelType::NetCheck:
            Apply(WebSocketReleaseUrl, "check", "LoginServer");
            break;
        case ChannelType::LocalDebug:
            Apply(WebSocketTestUrl, "debug", "Test");
            break;
    }
}

bool NetConst::IsNetAvailable() {
    // Without a channel the first test ends the expression, so the null pointer is not followed.
    return Channel::Current && Channel::Current->isNetworkAvailable();
}
