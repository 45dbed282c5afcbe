#pragma once
// The queued dispatcher of the native platform layer's callbacks, keyed by the ids of ChannelRawMsg and
// ChannelMsg and delivered in its next frame step.
#include <any>

#include "framework/dispatcher/BaseMainThreadDispatcher.h"
#include "framework/msg/ChannelMsg.h"
#include "framework/msg/ChannelRawMsg.h"

class ChannelDispatcher : public BaseMainThreadDispatcher<ChannelDispatcher, ChannelMsgId, std::any> {
public:
    ChannelDispatcher() = default;
};
