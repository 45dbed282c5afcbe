#include "server/NetConst.h"

#include "framework/settings/Settings.h"
#include "framework/app/AppConst.h"

namespace {

std::string AssetsUrl(const char* channelFolder) {
    return "https://" + Settings::Current().Get("AssetHost") + "/assets/" + channelFolder + "/";
}

}  // namespace

void NetConst::AfterInit() {
    switch (AppConst::ChannelType) {
        case ChannelType::NetRelease:
            WebSocketUrl = WebSocketReleaseUrl;
            AssetsWebUrl = AssetsUrl("release");
            break;
        case ChannelType::NetCheck:
            WebSocketUrl = WebSocketReleaseUrl;
            AssetsWebUrl = AssetsUrl("check");
            break;
        case ChannelType::LocalDebug:
            WebSocketUrl = WebSocketTestUrl;
            AssetsWebUrl = AssetsUrl("debug");
            break;
    }
}
