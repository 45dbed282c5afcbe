/*
 * Fixes the numbers by which window requests and page updates are told apart; it holds only
 * constants, worked out at compile time. The gameplay and reward-layer groups add a small n to a
 * base, while the shell, raffle and page-update numbers are written out, so moving a base shifts
 * its own group and leaves the others where they are. Two names with one number are the same id to
 * operator== and to the hash, so a new id has to avoid the numbers of the other groups as well as
 * its own. A constant built from another must stand below it, because its initialiser reads the
 * earlier value.
 */
#pragma once
// Ids of the window-controller requests and page updates on UICtrlDispatcher.
#include "framework/msg/MsgId.h"

// A tag only: MsgId uses its parameter just to form a distinct type, so an incomplete struct is
// enough. UpdateUI_ShowNeed and MainThreadMsg::App_Focus_True both hold 1, yet their types differ
// and comparing them does not compile.
struct UICtrlMsgSpace;
using UICtrlMsgId = MsgId<UICtrlMsgSpace>;

// A main id is a group base plus n; an extra id is the group's extra base plus the n of the main id it
// accompanies. NULL is a macro of the C library, so that constant is spelled NULL_.
struct UICtrlMsg {
    // Gameplay windows
    static constexpr UICtrlMsgId GBase{1230000};
    // A million above GBase, so an extra id differs from its main id in the leading digit only: n
    // 4 gives 1230004 and 2230004. The main ids of both gameplay groups stay below this range.
    static constexpr UICtrlMsgId GExtra{GBase.value + 1000000};
    // In this group a close is its open plus one, and further messages of the same window follow
    // the pair. The next free n is 28; putting a new window in between would renumber the ids
    // after it.
    static constexpr UICtrlMsgId TopBarUI_Open{GBase.value + 1};
    static constexpr UICtrlMsgId TopBarUI_Close{GBase.value + 2};
    static constexpr UICtrlMsgId TopBarUI_Update{GBase.value + 3};
    static constexpr UICtrlMsgId TopBarUI_HintTarget{GBase.value + 4};
    // 2230004, on the n of TopBarUI_HintTarget. It uses up no main number, so the main run carries
    // on with 5 on the next line.
    static constexpr UICtrlMsgId TopBarUI_CheckShowGift{GExtra.value + 4};
    static constexpr UICtrlMsgId GetPropWindowUI_Open{GBase.value + 5};
    static constexpr UICtrlMsgId GetPropWindowUI_Close{GBase.value + 6};
    static constexpr UICtrlMsgId HammerPropUI_Open{GBase.value + 7};
    static constexpr UICtrlMsgId HammerPropUI_Close{GBase.value + 8};
    static constexpr UICtrlMsgId BrushPropUI_Open{GBase.value + 9};
    static constexpr UICtrlMsgId BrushPropUI_Close{GBase.value + 10};
    static constexpr UICtrlMsgId BrushPropUI_Update{GBase.value + 11};
    static constexpr UICtrlMsgId GameOverUI_Open{GBase.value + 12};
    static constexpr UICtrlMsgId GameOverUI_Close{GBase.value + 13};
    static constexpr UICtrlMsgId GameSettingUI_Open{GBase.value + 14};
    static constexpr UICtrlMsgId GameSettingUI_Close{GBase.value + 15};
    // 2230015, on the n of GameSettingUI_Close, which is 1230015. The two compare unequal despite
    // the shared n.
    static constexpr UICtrlMsgId GameSettingUI_AskRestart{GExtra.value + 15};
    static constexpr UICtrlMsgId HelpUI_Open{GBase.value + 16};
    static constexpr UICtrlMsgId HelpUI_Close{GBase.value + 17};
    static constexpr UICtrlMsgId PropPushUI_Open{GBase.value + 18};
    static constexpr UICtrlMsgId PropPushUI_Close{GBase.value + 19};
    static constexpr UICtrlMsgId PassRewardUI_Open{GBase.value + 20};
    static constexpr UICtrlMsgId PassRewardUI_Close{GBase.value + 21};
    static constexpr UICtrlMsgId PassRewardUI_Ani{GBase.value + 22};
    static constexpr UICtrlMsgId PassRewardUI_Update{GBase.value + 23};
    static constexpr UICtrlMsgId RandomChestUI_Open{GBase.value + 24};
    static constexpr UICtrlMsgId RandomChestUI_Close{GBase.value + 25};
    static constexpr UICtrlMsgId SuperEliminationUI_Open{GBase.value + 26};
    // 1230027 is the highest main id of this group. n has to stay below 10000, since 1230000 +
    // 10000 is already GBase_XIE.
    static constexpr UICtrlMsgId SuperEliminationUI_Close{GBase.value + 27};

    // Second gameplay group
    static constexpr UICtrlMsgId GBase_XIE{1240000};
    // Counting restarts at 1 on a base ten thousand higher, so 1240001 does not meet TopBarUI_Open
    // at 1230001.
    static constexpr UICtrlMsgId EncourageUI_Open{GBase_XIE.value + 1};
    static constexpr UICtrlMsgId EncourageUI_Close{GBase_XIE.value + 2};
    static constexpr UICtrlMsgId EncourageUI_PlayPassAni{GBase_XIE.value + 3};
    static constexpr UICtrlMsgId LongTermRewardUI_Open{GBase_XIE.value + 4};
    static constexpr UICtrlMsgId LongTermRewardUI_Close{GBase_XIE.value + 5};
    // This group has no extra base, so a message that is neither open nor close takes the next
    // plain n, here 1240006.
    static constexpr UICtrlMsgId LongTermRewardUI_CheckHaveRewardToCollect{GBase_XIE.value + 6};

    // Zero is also the value of a default-constructed UICtrlMsgId, so an id that was not set
    // compares equal to BASE and NULL_. A real message must not be given 0.
    static constexpr UICtrlMsgId BASE{0};
    static constexpr UICtrlMsgId NULL_{0};

    // Update prompts
    static constexpr UICtrlMsgId UpdateUI_ShowNeed{1};
    // The UpdateUI_ names further down start at 151, so the shared prefix does not mean one
    // continuous run of numbers.
    static constexpr UICtrlMsgId UpdateUI_ShowMust{2};

    // Raffle and reconnect
    static constexpr UICtrlMsgId BuyTicketMsg{18001};
    // The 18001 block lies above the shell windows, whose last number is 10157, which leaves that
    // run room to grow.
    static constexpr UICtrlMsgId FreshRaffleInfoMsg{18002};
    static constexpr UICtrlMsgId OpenReconnectFunc{18003};
    static constexpr UICtrlMsgId CloseReconnectFunc{18004};

    // Shell windows (C_OpenCheckInUI shares its id with C_CloseBroadcastUI; 10142 and 10143 are skipped)
    static constexpr UICtrlMsgId C_OpenBroadcastUI{10101};
    // From 10104 on, a shell open has an even number and its close the next odd one. This first
    // pair is the other way round, 10101 and 10102.
    static constexpr UICtrlMsgId C_CloseBroadcastUI{10102};
    // As both names hold 10102, operator== cannot tell them apart, and they cannot both be case
    // labels in one switch over value.
    static constexpr UICtrlMsgId C_OpenCheckInUI{10102};
    static constexpr UICtrlMsgId C_CloseCheckInUI{10103};
    static constexpr UICtrlMsgId C_OpenReconnectUI{10104};
    static constexpr UICtrlMsgId C_CloseReconnectUI{10105};
    // The open is spelled Updata and its close Update, so a text search for either spelling finds
    // only half of the pair.
    static constexpr UICtrlMsgId C_OpenUpdataUI{10106};
    static constexpr UICtrlMsgId C_CloseUpdateUI{10107};
    static constexpr UICtrlMsgId C_OpenFeedBackUI{10108};
    static constexpr UICtrlMsgId C_CloseFeedBackUI{10109};
    static constexpr UICtrlMsgId C_OpenRateUsUI{10110};
    static constexpr UICtrlMsgId C_CloseRateUsUI{10111};
    static constexpr UICtrlMsgId C_OpenFullRateUI{10112};
    static constexpr UICtrlMsgId C_CloseFullRateUI{10113};
    static constexpr UICtrlMsgId C_OpenInviteUI{10114};
    static constexpr UICtrlMsgId C_CloseInviteUI{10115};
    static constexpr UICtrlMsgId C_OpenReferralCodeUI{10116};
    static constexpr UICtrlMsgId C_CloseReferralCodeUI{10117};
    static constexpr UICtrlMsgId C_OpenRaffleUI{10118};
    static constexpr UICtrlMsgId C_CloseRaffleUI{10119};
    static constexpr UICtrlMsgId C_OpenLotteryRankUI{10120};
    static constexpr UICtrlMsgId C_CloseLotteryRankUI{10121};
    static constexpr UICtrlMsgId C_OpenRaffleRewardUI{10122};
    static constexpr UICtrlMsgId C_CloseRaffleRewardUI{10123};
    static constexpr UICtrlMsgId C_OpenLoginUI{10124};
    static constexpr UICtrlMsgId C_CloseLoginUI{10125};
    static constexpr UICtrlMsgId C_OpenTaskAchievementUI{10126};
    static constexpr UICtrlMsgId C_CloseTaskAchievementUI{10127};
    static constexpr UICtrlMsgId C_OpenRewardTrasitionUI{10128};
    static constexpr UICtrlMsgId C_CloseRewardTrasitionUI{10129};
    // The verb moves to the end of the name here, but the numbers run on unbroken from 10129.
    static constexpr UICtrlMsgId DailyChallengeRuleUI_Open{10130};
    static constexpr UICtrlMsgId DailyChallengeRuleUI_Close{10131};
    static constexpr UICtrlMsgId C_OpenWakeUpUI{10132};
    static constexpr UICtrlMsgId C_CloseWakeUpUI{10133};
    static constexpr UICtrlMsgId C_OpenWakeUpRuleUI{10134};
    static constexpr UICtrlMsgId C_CloseWakeUpRuleUI{10135};
    static constexpr UICtrlMsgId BasicInfoUI_Open{10136};
    static constexpr UICtrlMsgId BasicInfoUI_Close{10137};
    static constexpr UICtrlMsgId GameLoadingUI_Open{10138};
    static constexpr UICtrlMsgId GameLoadingUI_Close{10139};
    static constexpr UICtrlMsgId ActivityUI_Open{10140};
    static constexpr UICtrlMsgId ActivityUI_Close{10141};
    static constexpr UICtrlMsgId CongratulationUI_Open{10144};
    static constexpr UICtrlMsgId CongratulationUI_Close{10145};
    static constexpr UICtrlMsgId C_OpenRedeemUI{10146};
    static constexpr UICtrlMsgId C_CloseRedeemUI{10147};
    static constexpr UICtrlMsgId C_OpenCashLoginUI{10148};
    static constexpr UICtrlMsgId C_CloseCashLoginUI{10149};
    static constexpr UICtrlMsgId C_OpenGiftWalletUI{10150};
    static constexpr UICtrlMsgId C_CloseGiftWalletUI{10151};
    static constexpr UICtrlMsgId Ctrl_LoadingOpen{10152};
    static constexpr UICtrlMsgId Ctrl_LoadingClose{10153};
    static constexpr UICtrlMsgId C_OpenTipsUI{10154};
    static constexpr UICtrlMsgId C_CloseTipsUI{10155};
    static constexpr UICtrlMsgId WaterMaskUI_Open{10156};
    // Last shell number in use. A further window would take 10158 and 10159 to keep the open even
    // and the close odd.
    static constexpr UICtrlMsgId WaterMaskUI_Close{10157};

    // Reward-layer windows
    static constexpr UICtrlMsgId MBase{300000};
    // Fifty thousand above MBase, so n 7 gives 300007 as a main id and 350007 as an extra one. A
    // main n has to stay below 50000 to keep out of this range.
    static constexpr UICtrlMsgId MExtra{MBase.value + 50000};
    static constexpr UICtrlMsgId RW_ConsumeCoinUI_Open{MBase.value + 7};
    // This close is an extra id on the n of its open. Open plus one does not find it: 300008 is
    // RW_CommonWindowUI_Open.
    static constexpr UICtrlMsgId RW_ConsumeCoinUI_Close{MExtra.value + 7};
    static constexpr UICtrlMsgId RW_CommonWindowUI_Open{MBase.value + 8};
    static constexpr UICtrlMsgId RW_CommonWindowUI_Close{MBase.value + 9};
    static constexpr UICtrlMsgId RW_GpCardWindowUI_Open{MBase.value + 10};
    static constexpr UICtrlMsgId RW_GpCardWindowUI_Close{MBase.value + 11};
    static constexpr UICtrlMsgId RW_GpCardTodayFirstGet{MExtra.value + 11};
    // Carries on the extra run from 350011. The main id with n 12 is RW_DailyTaskUI_Open, so here
    // the shared n does not point to a window of the same name.
    static constexpr UICtrlMsgId RW_GpCardThreeOrLevelStandard{MExtra.value + 12};
    static constexpr UICtrlMsgId RW_DailyTaskUI_Open{MBase.value + 12};
    static constexpr UICtrlMsgId RW_DailyTaskUI_Close{MBase.value + 13};
    static constexpr UICtrlMsgId RW_DailyTaskUI_Finish{MExtra.value + 13};
    // n jumps from 13 to 18 here, and later from 19 to 21 and from 25 to 28. Each number comes
    // from its sum and not from its position, so adding or moving lines changes no other id.
    static constexpr UICtrlMsgId RW_SpinUI_Open{MBase.value + 18};
    static constexpr UICtrlMsgId RW_SpinUI_Close{MBase.value + 19};
    static constexpr UICtrlMsgId RW_SignInUI_Open{MBase.value + 21};
    static constexpr UICtrlMsgId RW_SignInUI_Close{MBase.value + 22};
    static constexpr UICtrlMsgId RW_TitleBarUI_Open{MBase.value + 23};
    static constexpr UICtrlMsgId RW_TitleBarUI_Close{MBase.value + 24};
    static constexpr UICtrlMsgId RW_TitleBarUI_SetStatus{MBase.value + 25};
    static constexpr UICtrlMsgId RW_ProfileUI_Open{MBase.value + 28};
    static constexpr UICtrlMsgId RW_ProfileUI_Close{MBase.value + 29};
    static constexpr UICtrlMsgId RW_SettingUI_Open{MBase.value + 30};
    static constexpr UICtrlMsgId RW_SettingUI_Close{MBase.value + 31};
    static constexpr UICtrlMsgId RW_SpecialOffersUI_Open{MBase.value + 32};
    static constexpr UICtrlMsgId RW_SpecialOffersUI_Close{MBase.value + 33};
    static constexpr UICtrlMsgId RW_BalanceUI_Open{MBase.value + 34};
    static constexpr UICtrlMsgId RW_BalanceUI_Close{MBase.value + 35};
    static constexpr UICtrlMsgId RW_ContactUsUI_Open{MBase.value + 38};
    static constexpr UICtrlMsgId RW_ContactUsUI_Close{MBase.value + 39};
    static constexpr UICtrlMsgId RW_CommonMaskUI_Open{MBase.value + 43};
    static constexpr UICtrlMsgId RW_CommonMaskUI_Close{MBase.value + 44};
    static constexpr UICtrlMsgId RW_MainUI_Open{MBase.value + 45};
    static constexpr UICtrlMsgId RW_MainUI_Close{MBase.value + 46};
    // Bind and UnBind take the consecutive places that open and close have for other windows, n 47
    // and 48.
    static constexpr UICtrlMsgId RW_SpecialChestUI_Bind{MBase.value + 47};
    static constexpr UICtrlMsgId RW_SpecialChestUI_UnBind{MBase.value + 48};
    static constexpr UICtrlMsgId RW_ExitToRetainUI_Open{MBase.value + 49};
    static constexpr UICtrlMsgId RW_ExitToRetainUI_Close{MBase.value + 50};
    static constexpr UICtrlMsgId PrivacyNoticeUI_Open{MBase.value + 51};
    static constexpr UICtrlMsgId PrivacyNoticeUI_Close{MBase.value + 52};

    // Page updates of the reward layer
    static constexpr UICtrlMsgId UpdateUI_ShowUpdate{151};
    // Page updates are literals without a base, in blocks that begin at 151, 201, 251 and 301, so
    // changing MBase does not move them.
    static constexpr UICtrlMsgId UpdateUI_CloseUpdate{152};
    static constexpr UICtrlMsgId UpdateUI_GiftSwitch{201};
    // The block goes from 201 straight to 206; 202 to 205 have no constant.
    static constexpr UICtrlMsgId UpdateUI_ShowOneRwPage{206};
    static constexpr UICtrlMsgId UpdateUI_closeOneRwPage{207};
    static constexpr UICtrlMsgId UpdateUI_CloseAllRwPage{208};
    static constexpr UICtrlMsgId UpdateUI_GiftCardUpdateCredit{251};
    static constexpr UICtrlMsgId UpdateUI_GiftCardUpdateFetchCount{252};
    static constexpr UICtrlMsgId UpdateUI_GiftCardFetchSuccessSource{253};
    static constexpr UICtrlMsgId UpdateUI_PpCardEnableList{256};
    static constexpr UICtrlMsgId UpdateUI_PpCardInventoryStatus{257};
    static constexpr UICtrlMsgId UpdateUI_PpCardRedeemStatus{258};
    static constexpr UICtrlMsgId UpdateUI_PpCardRedeemHistory{259};
    static constexpr UICtrlMsgId UpdateUI_InviteConfig{301};
    static constexpr UICtrlMsgId UpdateUI_InviteInfo{302};
    static constexpr UICtrlMsgId UpdateUI_BeInviteStatus{303};
    static constexpr UICtrlMsgId UpdateUI_RedeemCountryList{304};
    static constexpr UICtrlMsgId UpdateUI_RedeemGiftList{305};
    static constexpr UICtrlMsgId UpdateUI_RedeemResult{306};
    static constexpr UICtrlMsgId UpdateUI_GiftBalance{307};
    // The highest page update, still far below 10101, where the shell windows begin.
    static constexpr UICtrlMsgId UpdateUI_CreditBalance{308};
};
