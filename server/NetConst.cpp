#include "server/NetConst.h"

#include "framework/app/AppConst.h"

void NetConst::AfterInit() {
    switch (AppConst::ChannelType) {
        case ChannelType::NetRelease:
        case ChannelType::NetCheck:
            WebSocketUrl = WebSocketReleaseUrl;
            break;
        case ChannelType::LocalDebug:
            WebSocketUrl = WebSocketTestUrl;
            break;
    }
}
