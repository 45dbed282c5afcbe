/*
 * Numbers the messages that controllers send each other, in blocks for login, module changes,
 * older features and the reward layer. The first blocks state their numbers outright, while the
 * reward ids are computed from MBase and move with it. All share one id type, so code that listens
 * for a message depends on the number alone, not on the block it stands in.
 */
#pragma once
// Ids of the messages between controllers on CtrlDispatcher.
#include "framework/msg/MsgId.h"

// A tag without a definition here; it keeps these ids apart from those of the other dispatchers.
struct CtrlMsgSpace;
using CtrlMsgId = MsgId<CtrlMsgSpace>;

// NULL is a macro of the C library, so that constant is spelled NULL_.
struct CtrlMsg {
    static constexpr CtrlMsgId BASE{0};
    static constexpr CtrlMsgId NULL_{0};

    // Login and game start (10 is not used)
    static constexpr CtrlMsgId Login_Succeed{1};
    static constexpr CtrlMsgId Login_ReloginWaitDelay{2};
    static constexpr CtrlMsgId Login_ReloginWaitDelayEnd{3};
    // Distinct from Login_Succeed (1), so a controller that must react to both a first login and a
    // relogin has to list both ids.
    static constexpr CtrlMsgId Login_ReloginSucceed{4};
    static constexpr CtrlMsgId Preferences_Inited{5};
    static constexpr CtrlMsgId Info_Inited{6};
    static constexpr CtrlMsgId Info_Updated{7};
    static constexpr CtrlMsgId Game_StartBefore{8};
    static constexpr CtrlMsgId Game_Start{9};
    static constexpr CtrlMsgId Game_StartLater{11};

    // Module changes
    static constexpr CtrlMsgId Module_InviteCountChange{100};
    static constexpr CtrlMsgId Module_GiftSwitchChange{101};
    static constexpr CtrlMsgId Module_RankCommissionChange{102};

    // Older features
    static constexpr CtrlMsgId NewDays{19001};
    static constexpr CtrlMsgId NewMonth{19002};
    static constexpr CtrlMsgId ClaimTaskAchievement{19003};
    static constexpr CtrlMsgId UpdataTaskAchivenmentUI{19004};
    static constexpr CtrlMsgId BindLoginTokenFinish{19005};
    static constexpr CtrlMsgId BindMobileFinish{19006};
    static constexpr CtrlMsgId InvitedSuccess{19007};
    static constexpr CtrlMsgId DailyChallengeStart{19008};
    static constexpr CtrlMsgId DailyChallengeFinish{19009};
    static constexpr CtrlMsgId DailyChallengeWin{190010};
    static constexpr CtrlMsgId DailyChallengeLose{19011};
    static constexpr CtrlMsgId AddBroadcast{19012};
    static constexpr CtrlMsgId BeInvited{19013};
    static constexpr CtrlMsgId RaffleBuyTicket{19013};

    // Reward layer
    static constexpr CtrlMsgId MBase{300000};
    // This is 300000 + 50000 = 350000, so an offset added to MBase must stay below 50000 to keep
    // clear of it.
    static constexpr CtrlMsgId MExtra{MBase.value + 50000};
    // The sum is taken on value and wrapped in a new id: 300000 + 2 gives 300002. Offsets 1 and 3
    // are unused.
    static constexpr CtrlMsgId RW_NewDayStart{MBase.value + 2};
    static constexpr CtrlMsgId RW_EnterCoreGame{MBase.value + 4};
    static constexpr CtrlMsgId RW_ExitCoreGame{MBase.value + 5};
    static constexpr CtrlMsgId RW_EnterSpinGame{MBase.value + 6};
    static constexpr CtrlMsgId RW_ExitSpinGame{MBase.value + 7};
    static constexpr CtrlMsgId RW_BackToMain{MBase.value + 8};
    static constexpr CtrlMsgId RW_TryQuitApp{MBase.value + 9};
    static constexpr CtrlMsgId RW_CreditUpdate{MBase.value + 10};
    static constexpr CtrlMsgId RW_AutoUpdateCredit{MBase.value + 11};

    // NewDays (19001), RW_NewDayStart (300002) and this id are three separate messages; listening
    // for one does not bring the others. AppMsg also has a 201, but its ids are heard on
    // AppDispatcher.
    static constexpr CtrlMsgId ServerNewDays{201};
};
