/*
 * Pins the numbers behind the message names and keeps the id spaces apart. The static asserts
 * check at compile time which dispatcher accepts which id type. The parameterized test compares a
 * selection of names with numbers written out by hand, so renumbering one of them fails under that
 * name. The last test sends messages through the live dispatchers to show that a listener is found
 * by the number and not by the name it was added under.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <type_traits>

#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/msg/AppMsg.h"
#include "framework/msg/ChannelMsg.h"
#include "framework/msg/ChannelRawMsg.h"
#include "framework/msg/CtrlMsg.h"
#include "framework/msg/GamePlayMsg.h"
#include "framework/msg/MainThreadMsg.h"
#include "framework/msg/ModelMsg.h"
#include "framework/msg/RedDotMsg.h"
#include "framework/msg/UICtrlMsg.h"

namespace {

// Ids of one space reach only the dispatcher of that space, and numbers become ids only explicitly.
template <typename D, typename Id>
concept Dispatches = requires(D& d, Id id) {
    // Nothing is sent: the expression has to compile and no more. With a wrong id type the concept
    // turns false instead of breaking the build, which lets the asserts below test for refusal.
    d.Dispatch(id);
};

static_assert(Dispatches<CtrlDispatcher, CtrlMsgId>);
static_assert(!Dispatches<CtrlDispatcher, UICtrlMsgId>);
static_assert(!Dispatches<UICtrlDispatcher, CtrlMsgId>);
// A bare number is refused too, so a caller has to name the id space it means.
static_assert(!Dispatches<CtrlDispatcher, uint32_t>);
static_assert(!std::is_convertible_v<AppMsgId, MainThreadMsgId>);
static_assert(!std::is_convertible_v<uint32_t, AppMsgId>);
// Both channel tables use one id type, so the compiler cannot tell a raw channel id from a channel
// id.
static_assert(std::is_same_v<decltype(ChannelRawMsg::OnLoginBindToken), decltype(ChannelMsg::OnLoginBindToken)>);

// One row of the table: the number the code holds now and the number it has to keep. The name also
// becomes the test's name, so it must be unique and made of letters, digits and underscores.
struct IdCase {
    const char* name;
    uint32_t actual;
    uint32_t expected;
};

// Each row runs as a test of its own, so a wrong number does not hide the rows after it.
class MsgIdValueTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(MsgIdValueTest, HasItsFixedNumber) {
    EXPECT_EQ(GetParam().actual, GetParam().expected);
}

// Builds the label and the lookup from the same two words, so they cannot drift apart. ID(CtrlMsg,
// Game_Start, 9) becomes IdCase{"CtrlMsg_Game_Start", CtrlMsg::Game_Start.value, 9}.
#define ID(table, name, number)                     \
    IdCase {                                        \
#table "_" #name, table::name.value, number \
    }

// The table prefix keeps equal member names apart: NULL_ is listed for AppMsg and for RedDotMsg
// and gives two different test names. The numbers are literals on purpose, since deriving them
// from the tables would make the comparison prove nothing.
INSTANTIATE_TEST_SUITE_P(
    Tables, MsgIdValueTest,
    ::testing::Values(
        ID(AppMsg, NULL_, 0), ID(AppMsg, App_Pause_True, 3), ID(AppMsg, System_ConfigInitError, 103),
        ID(AppMsg, UI_LoadingUIProgressComplete, 204), ID(AppMsg, UI_ShowPlatformTipsUI, 210),
        ID(AppMsg, TcpServer_HeatBeatOverTime, 1006), ID(AppMsg, Http_RequestConfiging, 1108),
        ID(AppMsg, UIEvent_ClickUp, 2011), ID(AppMsg, Scene_Switch, 4000), ID(AppMsg, KeyCode_Escape, 3001),
        ID(AppMsg, WorldRaycast_EnableChange, 6000), ID(CtrlMsg, Game_Start, 9), ID(CtrlMsg, Game_StartLater, 11),
        ID(CtrlMsg, Module_RankCommissionChange, 102), ID(CtrlMsg, DailyChallengeFinish, 19009),
        ID(CtrlMsg, DailyChallengeWin, 190010), ID(CtrlMsg, DailyChallengeLose, 19011),
        ID(CtrlMsg, RaffleBuyTicket, 19013), ID(CtrlMsg, MExtra, 350000), ID(CtrlMsg, RW_NewDayStart, 300002),
        ID(CtrlMsg, RW_AutoUpdateCredit, 300011), ID(CtrlMsg, ServerNewDays, 201), ID(UICtrlMsg, GExtra, 2230000),
        ID(UICtrlMsg, TopBarUI_Open, 1230001), ID(UICtrlMsg, TopBarUI_HintTarget, 1230004),
        ID(UICtrlMsg, TopBarUI_CheckShowGift, 2230004), ID(UICtrlMsg, GameSettingUI_Close, 1230015),
        ID(UICtrlMsg, GameSettingUI_AskRestart, 2230015), ID(UICtrlMsg, SuperEliminationUI_Close, 1230027),
        ID(UICtrlMsg, LongTermRewardUI_CheckHaveRewardToCollect, 1240006), ID(UICtrlMsg, UpdateUI_ShowMust, 2),
        ID(UICtrlMsg, CloseReconnectFunc, 18004), ID(UICtrlMsg, C_CloseCheckInUI, 10103),
        ID(UICtrlMsg, C_OpenRaffleUI, 10118), ID(UICtrlMsg, ActivityUI_Close, 10141),
        ID(UICtrlMsg, CongratulationUI_Open, 10144), ID(UICtrlMsg, WaterMaskUI_Close, 10157),
        ID(UICtrlMsg, RW_ConsumeCoinUI_Close, 350007), ID(UICtrlMsg, RW_GpCardThreeOrLevelStandard, 350012),
        ID(UICtrlMsg, RW_DailyTaskUI_Finish, 350013), ID(UICtrlMsg, PrivacyNoticeUI_Close, 300052),
        ID(UICtrlMsg, UpdateUI_GiftSwitch, 201), ID(UICtrlMsg, UpdateUI_CreditBalance, 308),
        ID(GamePlayMsg, Extra, 139000), ID(GamePlayMsg, CantEliminate, 139006), ID(GamePlayMsg, EliminateEach, 139010),
        ID(GamePlayMsg, EliminateFinalEach, 139011), ID(GamePlayMsg, EliminateEnd, 130011),
        ID(GamePlayMsg, EnterLevelBeforeAni, 130015), ID(ModelMsg, Database_UpdateGPCard, 3),
        ID(ChannelRawMsg, NetworkStatusChanged_False, 102), ID(ChannelRawMsg, OnAdEvent, 208),
        ID(ChannelRawMsg, OnHandlePurchase, 300), ID(ChannelMsg, OnLoginBindToken, 1000),
        ID(MainThreadMsg, App_Pause_False, 2), ID(RedDotMsg, NULL_, 0)),
    [](const ::testing::TestParamInfo<IdCase>& info) { return std::string(info.param.name); });

#undef ID

TEST(MsgIdTest, TwoNamesOfOneValueAreOneMessage) {
    auto& ui = UICtrlDispatcher::Instance();
    auto& ctrl = CtrlDispatcher::Instance();
    int checkIn = 0, beInvited = 0;
    // The listeners are added under one name and reached below through another name of the same
    // value.
    ui.AddListener(UICtrlMsg::C_OpenCheckInUI,
                   UICtrlDispatcher::OnEvent::Lambda(nullptr, [&](const std::any&) { ++checkIn; }));
    ctrl.AddListener(CtrlMsg::BeInvited,
                     CtrlDispatcher::OnEvent::Lambda(nullptr, [&](const std::any&) { ++beInvited; }));

    ui.Dispatch(UICtrlMsg::C_CloseBroadcastUI);
    // RaffleBuyTicket is 19013 in the table above, and BeInvited has to share that number for this
    // send to reach its listener.
    ctrl.Dispatch(CtrlMsg::RaffleBuyTicket);
    EXPECT_EQ(checkIn, 1);
    EXPECT_EQ(beInvited, 1);

    // The same number on another dispatcher is another message.
    ctrl.Dispatch(CtrlMsg::ServerNewDays);
    ui.Dispatch(UICtrlMsg::UpdateUI_GiftSwitch);
    // ServerNewDays and UpdateUI_GiftSwitch are both 201, each in its own space. Neither send
    // reaches a counter, so the sum stays at 1 + 1.
    EXPECT_EQ(checkIn + beInvited, 2);
    // The listeners hold references to the local counters, so they have to leave the shared
    // dispatchers before this test returns.
    ui.Dispose();
    ctrl.Dispose();
}

}  // namespace
