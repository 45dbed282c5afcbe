#pragma once
// The game's ids on ChannelDispatcher, above the framework's ChannelRawMsg.
#include "framework/msg/ChannelMsgId.h"

struct ChannelMsg {
    static constexpr ChannelMsgId BASE{1000};
    static constexpr ChannelMsgId OnLoginBindToken{BASE.value};
};
