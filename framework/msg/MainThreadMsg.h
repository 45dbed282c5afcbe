#pragma once
// Ids of MainThreadDispatcher: the application's return from focus loss and from pause, delivered in the
// next frame.
#include "framework/msg/MsgId.h"

struct MainThreadMsgSpace;
using MainThreadMsgId = MsgId<MainThreadMsgSpace>;

// NULL is a macro of the C library, so that constant is spelled NULL_.
struct MainThreadMsg {
    static constexpr MainThreadMsgId BASE{0};
    static constexpr MainThreadMsgId NULL_{0};
    static constexpr MainThreadMsgId App_Focus_True{1};
    static constexpr MainThreadMsgId App_Pause_False{2};
};
