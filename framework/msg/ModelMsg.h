#pragma once
// Ids of the data changes on ModelDispatcher.
#include "framework/msg/MsgId.h"

struct ModelMsgSpace;
using ModelMsgId = MsgId<ModelMsgSpace>;

// NULL is a macro of the C library, so that constant is spelled NULL_.
struct ModelMsg {
    static constexpr ModelMsgId BASE{0};
    static constexpr ModelMsgId NULL_{0};
    static constexpr ModelMsgId Database_UpdateUSD{1};
    static constexpr ModelMsgId Database_UpdateCredit{2};
    static constexpr ModelMsgId Database_UpdateGPCard{3};
};
