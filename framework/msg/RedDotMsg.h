#pragma once
// Badge ids of the red-dot dispatcher. No badge ids are defined yet.
#include "framework/msg/MsgId.h"

struct RedDotMsgSpace;
using RedDotMsgId = MsgId<RedDotMsgSpace>;

// NULL is a macro of the C library, so that constant is spelled NULL_.
struct RedDotMsg {
    static constexpr RedDotMsgId BASE{0};
    static constexpr RedDotMsgId NULL_{0};
};
