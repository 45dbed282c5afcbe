#pragma once
// The queued dispatcher of the application's return from focus loss and from pause, keyed by the ids of
// MainThreadMsg and delivered in its next frame step.
#include <any>

#include "framework/dispatcher/BaseMainThreadDispatcher.h"
#include "framework/msg/MainThreadMsg.h"

class MainThreadDispatcher : public BaseMainThreadDispatcher<MainThreadDispatcher, MainThreadMsgId, std::any> {
public:
    MainThreadDispatcher() = default;
};
