// The page base in the booted program: the banner stack, the dialog's background and pop-in, the full-screen
// page's toolbar and back button, the coin slot, the help pages, the star bar, the watermark, and pages whose
// templates hold what the program does not know.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "channel/BaseChannel.h"
#include "channel/Channel.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/module/ModuleMgr.h"
#include "framework/msg/CtrlMsg.h"
#include "framework/msg/UICtrlMsg.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Text.h"
#include "platform/engine/EventData.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/GRoot.h"
#include "rewards/ctrl/RwGlobalCtrl.h"
#include "rewards/page/BasePage.h"
#include "rewards/page/HelpPrefab.h"
#include "rewards/page/InviteCodeWatermark.h"
#include "rewards/page/RatingBar.h"
#include "rewards/ppcard/PPCardCtrl.h"
#include "server/info/InfoModel.h"
#include "server/login/LoginModel.h"
#include "tests/rewards/PageProgram.h"

namespace page_test {
namespace {

using engine::GameObject;

std::vector<bool> Wishes() {
    std::vector<bool> wishes;
    for (const BasePage::BannerWish& wish : BasePage::bottomBannerAdShowStatuses())
        wishes.push_back(wish.show);
    return wishes;
}

TEST_F(PageProgram, TheBannerFollowsTheNewestOpenPageAndAPageClosedOutOfOrderTakesItsOwnWish) {
    Boot();
    // A dialog shows the banner; a page whose template says no hides it; closing that page shows it again.
    GameObject* dialog = Open("Prefab/Test/Dialog");
    program->StepFrames(1);
    EXPECT_TRUE(Shown());
    GameObject* page = Open("Prefab/Test/NoBanner");
    program->StepFrames(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Wishes(), (std::vector<bool>{true, false}));
    engine::Destroy(page);
    EXPECT_TRUE(Shown());

    // Out of order: the dialog under the page closes; the page on top keeps its own wish and the banner stays
    // hidden.
    page = Open("Prefab/Test/NoBanner");
    program->StepFrames(1);
    engine::Destroy(dialog);
    EXPECT_EQ(Wishes(), (std::vector<bool>{false}));
    EXPECT_FALSE(Shown());
    GameObject* banner = Open("Prefab/Test/Banner");
    program->StepFrames(1);
    EXPECT_TRUE(Shown());
    engine::Destroy(page);
    EXPECT_EQ(Wishes(), (std::vector<bool>{true}));
    EXPECT_TRUE(Shown());

    // The last page hides it; a page destroyed before it started takes nobody's wish but still refreshes; so
    // does a pop of an empty stack.
    engine::Destroy(banner);
    EXPECT_TRUE(Wishes().empty());
    EXPECT_FALSE(Shown());
    Open("Prefab/Test/Banner");
    GameObject* early = Open("Prefab/Test/Banner");
    program->StepFrames(1);
    engine::Destroy(Open("Prefab/Test/NoBanner"));
    EXPECT_EQ(Wishes(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(Shown());
    engine::Destroy(early);
    BasePage::bottomBannerAdShowStatuses().clear();
    ChannelMgr::isShowBanner = true;
    BasePage::PopBannerAdStatusPage(nullptr);
    BasePage::RefreshBannerAdStatus();
    EXPECT_FALSE(Shown());
}

TEST_F(PageProgram, ADialogPopsItsOnlyChildInOnRealTimeBehindItsBackground) {
    Boot();
    engine::Time::SetTimeScale(0);
    GameObject* dialog = Open("Prefab/Test/Dialog");
    program->StepFrames(1);
    // The background goes first, the content shrinks and grows again although game time stands still.
    ASSERT_EQ(dialog->transform()->childCount(), 2);
    EXPECT_EQ(dialog->transform()->GetChild(0)->name(), "BaseDialog(Clone)");
    engine::Transform* content = dialog->transform()->Find("Content");
    const auto* background = dialog->transform()->GetChild(0)->gameObject()->GetComponent<canvas::Image>();
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->color().a, 0.75f);
    EXPECT_TRUE(background->raycastTarget);
    EXPECT_LT(content->localScale().x, 0.5f);
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        program->StepFrames(1);
        largest = std::max(largest, content->localScale().x);
    }
    EXPECT_NEAR(largest, 1.2f, 0.02f);
    EXPECT_FLOAT_EQ(content->localScale().x, 1.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // Its close button closes it at once.
    EXPECT_EQ(program->TapPage("Dialog(Clone)/Content/closeBtn"), nullptr);
    EXPECT_TRUE(program->OpenPages().empty());

    // Two children: the background, and no pop-in.
    engine::Time::SetTimeScale(1);
    GameObject* twoPart = Open("Prefab/Test/TwoPartDialog");
    program->StepSeconds(0.5);
    EXPECT_EQ(twoPart->transform()->GetChild(0)->name(), "BaseDialog(Clone)");
    EXPECT_EQ(twoPart->transform()->Find("Top")->localScale().x, 0.5f);
    EXPECT_EQ(twoPart->transform()->Find("Bottom")->localScale().x, 1);
}

TEST_F(PageProgram, TheBackButtonRebroadcastsTheGiftSwitchTurnsTheStageOnAndClosesAtTheEndOfTheFrame) {
    Boot();
    auto info = ModuleMgr::Instance().GetModel<InfoModel>("InfoModel");
    info->infoData.basic = std::make_shared<Basic>();
    info->infoData.basic->gifts_switch = true;
    info->infoData.basic->credit = 320;
    const auto ppCard = BaseCtrl::Create<PPCardCtrl>();
    ppCard->SetStageEventSystem(false);
    EXPECT_FALSE(toolkit::Stage::touchEnabled);

    // The toolbar is made in the page's start and starts a frame later.
    GameObject* page = Open("Prefab/Test/FullPage");
    program->StepFrames(2);
    EXPECT_EQ(program->PageText("FullPage(Clone)/BasePrefab(Clone)/BackToolbar/coinSlotButton/coinsText"), "320");
    GameObject* gift = page->transform()->Find("gift")->gameObject();
    EXPECT_TRUE(gift->activeSelf());
    gift->SetActive(false);
    LateProbe::notes.clear();

    // The page goes at the end of the frame of its back button: its late step still ran, and found the gift
    // object shown again by the switch's broadcast.
    program->TapPage("FullPage(Clone)/BasePrefab(Clone)/BackToolbar/backBtn");
    EXPECT_EQ(LateProbe::notes, (std::vector<std::string>{"late gift=1"}));
    EXPECT_TRUE(program->OpenPages().empty());
    EXPECT_TRUE(toolkit::Stage::touchEnabled);
    ppCard->Dispose();
}

TEST_F(PageProgram, TheGiftSwitchShowsAHiddenObjectAndTheCoinSlotFollowsInfoUpdates) {
    Boot();
    auto info = ModuleMgr::Instance().GetModel<InfoModel>("InfoModel");
    info->infoData.basic = std::make_shared<Basic>();
    // The toolbar is made in the page's start and starts a frame later.
    GameObject* page = Open("Prefab/Test/FullPage");
    program->StepFrames(2);
    GameObject* gift = page->transform()->Find("gift")->gameObject();
    EXPECT_FALSE(gift->activeSelf());
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::UpdateUI_GiftSwitch, true);
    EXPECT_TRUE(gift->activeSelf());
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::UpdateUI_GiftSwitch);
    EXPECT_FALSE(gift->activeSelf()) << "no argument counts as off";
    // The back button's message makes the controller broadcast the switch.
    info->infoData.basic->gifts_switch = true;
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Module_GiftSwitchChange);
    EXPECT_TRUE(gift->activeSelf());

    const std::string coins = "FullPage(Clone)/BasePrefab(Clone)/BackToolbar/coinSlotButton/coinsText";
    EXPECT_EQ(program->PageText(coins), "0");
    info->infoData.basic->credit = 75;
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Info_Updated);
    EXPECT_EQ(program->PageText(coins), "75");
    auto* prefab = page->GetComponent<BasePrefab>();
    prefab->SetCoins(9);
    EXPECT_EQ(program->PageText(coins), "9");
    prefab->SetTitle("Common_3");
    EXPECT_EQ(program->PageText("FullPage(Clone)/BasePrefab(Clone)/BackToolbar/titleText"), "Cash out");
    prefab->SetPpCardValues(5);
    // Every button of the toolbar answers a tap at its centre.
    const std::string bar = "FullPage(Clone)/BasePrefab(Clone)/BackToolbar/";
    EXPECT_EQ(program->TapPage(bar + "coinSlotButton/coinsBtn"), program->FindPage(bar + "coinSlotButton/coinsBtn"));
    EXPECT_EQ(program->OpenPages(), (std::vector<std::string>{"FullPage(Clone)"}));
    // A destroyed page hears no more.
    engine::Destroy(page);
    info->infoData.basic->credit = 80;
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Info_Updated);
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::UpdateUI_GiftSwitch, true);
}

TEST_F(PageProgram, HelpPagesWrapAroundAndAZeroDragCountsAsRight) {
    Boot();
    GameObject* page = Open("Prefab/Settings/HelpPrefab");
    program->StepFrames(1);
    auto* help = page->GetComponent<HelpPrefab>();
    ASSERT_EQ(help->spritesList.size(), 3u);
    auto shown = [&] { return help->helpImg->sprite() ? help->helpImg->sprite()->name() : std::string(); };

    ASSERT_TRUE(program->DragPage("HelpPrefab(Clone)/helpImg", -200, 0));
    EXPECT_EQ(help->curPos, 1);
    EXPECT_EQ(shown(), "help_2");
    EXPECT_FALSE(help->isMoveRight);
    ASSERT_TRUE(program->DragPage("HelpPrefab(Clone)/helpImg", -200, 0));
    ASSERT_TRUE(program->DragPage("HelpPrefab(Clone)/helpImg", -200, 0));
    EXPECT_EQ(help->curPos, 0) << "left on the last picture wraps to the first";
    ASSERT_TRUE(program->DragPage("HelpPrefab(Clone)", 150, 30));
    EXPECT_EQ(help->curPos, 2) << "right on the first wraps to the last";
    EXPECT_EQ(shown(), "help_3");
    EXPECT_TRUE(help->isMoveRight);

    // A drag that ends where it began counts as right.
    engine::PointerEventData at(nullptr);
    at.position = {100, 500};
    help->OnBeginDrag(at);
    help->OnEndDrag(at);
    EXPECT_EQ(help->curPos, 1);
    EXPECT_TRUE(help->isMoveRight);

    // OK closes the page at the end of the frame (so the tap reports no object: it went with the page).
    EXPECT_EQ(program->TapPage("HelpPrefab(Clone)/okBtn"), nullptr);
    EXPECT_TRUE(program->OpenPages().empty());
}

TEST_F(PageProgram, TheStarBarPaintsItsRatingAndTakesClicksOnlyWhenAsked) {
    const std::string stars = R"([
        {"name": "s0", "rect": {"sizeDelta": [60, 60], "anchoredPosition": [-140, 0]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "s1", "rect": {"sizeDelta": [60, 60], "anchoredPosition": [-70, 0]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "s2", "rect": {"sizeDelta": [60, 60], "anchoredPosition": [0, 0]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "s3", "rect": {"sizeDelta": [60, 60], "anchoredPosition": [70, 0]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "s4", "rect": {"sizeDelta": [60, 60], "anchoredPosition": [140, 0]}, "components": [{"type": "Image"}, {"type": "Button"}]}])";
    auto bar = [&](const char* name, bool click) {
        return std::string(R"({"name": ")") + name +
               R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "BasePage"}, {"type": "RatingBar", "fields": {"isCanClick": )" +
               (click ? "true" : "false") + R"(, "starObj": {"ref": "stars"}}}],
            "children": [{"name": "stars", "rect": {"sizeDelta": [400, 80]}, "children": )" +
               stars + "}]}";
    };
    Boot({{"Prefab/Test/Stars.prefab.json", bar("Stars", true)},
          {"Prefab/Test/Still.prefab.json", bar("Still", false)}});
    GameObject* page = Open("Prefab/Test/Stars");
    program->StepFrames(1);
    auto* rating = page->GetComponent<RatingBar>();
    auto alphas = [&] {
        std::vector<float> a;
        for (const auto& star : rating->stars)
            a.push_back(star->GetComponent<canvas::Graphic>()->color().a);
        return a;
    };
    EXPECT_EQ(rating->GetRating(), 5);
    rating->SetRating(2);
    EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 0, 0, 0}));
    engine::Debug::ClearCaptured();
    rating->SetRating(5);
    EXPECT_EQ(rating->GetRating(), 5);
    EXPECT_TRUE(program->Logged("out of rating..."));
    EXPECT_EQ(program->TapPage("Stars(Clone)/stars/s3"), page->transform()->Find("stars/s3")->gameObject());
    EXPECT_EQ(rating->GetRating(), 4);
    EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 1, 1, 0}));

    // Without clicks the stars are still recorded, so the rating still paints; a tap changes nothing.
    engine::Destroy(page);
    GameObject* still = Open("Prefab/Test/Still");
    program->StepFrames(1);
    rating = still->GetComponent<RatingBar>();
    ASSERT_EQ(rating->stars.size(), 5u);
    rating->SetRating(1);
    EXPECT_EQ(alphas(), (std::vector<float>{1, 0, 0, 0, 0}));
    program->TapPage("Still(Clone)/stars/s3");
    EXPECT_EQ(rating->GetRating(), 1);
}

TEST_F(PageProgram, TheWatermarkShowsTheCodeThenTheVersionAtTheGameStart) {
    Boot({{"Prefab/Test/Mark.prefab.json", R"({"name": "Mark", "rect": {},
        "components": [{"type": "Text"}, {"type": "InviteCodeWatermark", "fields": {"inviteCodeText": {"ref": ""}}}]})"}});
    auto login = ModuleMgr::Instance().GetModel<LoginModel>("LoginModel");
    login->loginData = std::make_shared<S2C_reg_login_data>();
    login->loginData->invite_code = "K7Q2";
    Open("Prefab/Test/Mark");
    program->StepFrames(1);
    EXPECT_EQ(program->PageText("Mark(Clone)"), "K7Q2");
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Game_Start);
    const std::shared_ptr<BaseChannel> channel = Channel::Current;
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(program->PageText("Mark(Clone)"), "K7Q2_" + channel->ver() + "_v" + std::to_string(channel->ver_code()) +
                                                    (channel->debug() ? "_test" : ""));
}

TEST_F(PageProgram, WhatWaitsForAPageSkipsItOnceClosingAllHasDestroyedIt) {
    Boot();
    int closed = 0;
    GameObject* page = RwUIToolCtrl::Instance()->OpenPrefab("Prefab/Test/FullPage", [&] { ++closed; });
    Open("Prefab/Test/Loader");
    program->StepFrames(2);
    // A back button's Finish waits for the end of the frame; the loader's ticks have begun.
    page->GetComponent<BasePrefab>()->Finish();
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::UpdateUI_CloseAllRwPage);
    EXPECT_TRUE(program->OpenPages().empty());
    EXPECT_EQ(closed, 1);
    program->StepSeconds(4);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "") << "the loader's last tick never came";
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Info_Updated);
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::UpdateUI_GiftSwitch, true);
}

TEST_F(PageProgram, APageWithAComponentTheProgramDoesNotKnowStillOpens) {
    Boot();
    engine::Debug::ClearCaptured();
    GameObject* page = Open("Prefab/Test/Unknown");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(program->Logged("[Template]Unknown component type \"NoSuchPageComponent\""));
    program->StepFrames(1);
    EXPECT_EQ(program->OpenPages(), (std::vector<std::string>{"Unknown(Clone)"}));
    EXPECT_EQ(program->PageText("Unknown(Clone)/label"), "hi");
}

}  // namespace
}  // namespace page_test
