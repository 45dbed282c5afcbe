#pragma once
// Ids of the in-level events on GamePlayDispatcher.
#include "framework/msg/MsgId.h"

struct GamePlayMsgSpace;
using GamePlayMsgId = MsgId<GamePlayMsgSpace>;

// A main id is Base plus n; an extra id is Extra plus the n of the main id it accompanies.
// NULL is a macro of the C library, so that constant is spelled NULL_.
struct GamePlayMsg {
    static constexpr GamePlayMsgId Base{130000};
    static constexpr GamePlayMsgId Extra{Base.value + 9000};
    static constexpr GamePlayMsgId PlayEffect{Base.value + 1};
    static constexpr GamePlayMsgId StartUseProp{Base.value + 2};
    static constexpr GamePlayMsgId ChoosePropTarget{Base.value + 3};
    static constexpr GamePlayMsgId ConfirmUseProp{Base.value + 4};
    static constexpr GamePlayMsgId CancelUseProp{Base.value + 5};
    static constexpr GamePlayMsgId BlockClick{Base.value + 6};
    static constexpr GamePlayMsgId CantEliminate{Extra.value + 6};
    static constexpr GamePlayMsgId NextLevel{Base.value + 7};
    static constexpr GamePlayMsgId RevivalLevel{Base.value + 8};
    static constexpr GamePlayMsgId RestartGame{Base.value + 9};
    static constexpr GamePlayMsgId EliminateStart{Base.value + 10};
    static constexpr GamePlayMsgId EliminateEach{Extra.value + 10};
    static constexpr GamePlayMsgId EliminateFinalEach{Extra.value + 11};
    static constexpr GamePlayMsgId EliminateEnd{Base.value + 11};
    static constexpr GamePlayMsgId EndLevelStartAni{Base.value + 12};
    static constexpr GamePlayMsgId EliminateGoldBlock{Base.value + 13};
    static constexpr GamePlayMsgId EliminateChestBlock{Base.value + 14};
    static constexpr GamePlayMsgId EnterLevelBeforeAni{Base.value + 15};
    static constexpr GamePlayMsgId BASE{0};
    static constexpr GamePlayMsgId NULL_{0};
};
