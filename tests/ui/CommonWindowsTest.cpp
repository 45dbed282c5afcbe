// The common windows opened and closed from their ids on the booted program.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/msg/AppMsg.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/UIPackage.h"
#include "rewards/RewardConst.h"
#include "tests/ui/CommonWindowsSupport.h"
#include "ui/common/CommonCongratulationUICtrl.h"
#include "ui/common/CommonMaskUICtrl.h"
#include "ui/common/CommonWindowData.h"
#include "ui/common/CommonWindowUICtrl.h"
#include "ui/common/ConsumeCoinUICtrl.h"
#include "ui/common/GameLoadingUICtrl.h"
#include "ui/common/TipsUICtrl.h"
#include "ui/extensions/FguiExtension.h"

namespace ui_test {
namespace {

using WindowBtn = BtnData<CommonWindowUICtrl>;
using RewardBtn = BtnData<CommonCongratulationUICtrl>;

class CommonWindows : public CommonWindowsTest {
public:
    void TearDown() override {
        // The two layers and the time scale are global state that outlives a test. Resetting them
        // here also covers a test that stopped early at a failed ASSERT.
        CommonWindowUI::Layer = UILayerType::Top;
        CommonMaskUI::UILayer = UILayerType::Top;
        engine::Time::SetTimeScale(1);
        CommonWindowsTest::TearDown();
    }
    CommonWindowUICtrl& Dialogs() { return Ctrl<CommonWindowUICtrl>("CommonWindowUICtrl"); }
    CommonCongratulationUICtrl& Rewards() { return Ctrl<CommonCongratulationUICtrl>("CommonCongratulationUICtrl"); }
    // Builds the smallest dialog that can be closed by its own button: the null action of the OK
    // button falls back to closing through the controller. Without negative data the layout stays
    // on page 0.
    static std::shared_ptr<CommonWindowData> Dialog(const std::string& title) {
        auto data = std::make_shared<CommonWindowData>();
        data->title = title;
        data->positiveBtnData = std::make_shared<WindowBtn>("OK", nullptr);
        return data;
    }
    // Only the first button is given, and its null action closes the window; the tests rely on the
    // second button and the close button staying hidden.
    static std::shared_ptr<CommonCongratulateData> Reward(const std::string& amount) {
        auto data = std::make_shared<CommonCongratulateData>();
        data->rewardNumber = amount;
        data->firstBtnData = RewardBtn::NormalBtn(nullptr, "COLLECT");
        return data;
    }
};

TEST_F(CommonWindows, TheDialogLayoutFollowsItsButtons) {
    struct Case {
        bool negative;
        bool showClose;
        int page;
    };
    // The negative button alone decides the page, 0 without it and 1 with it. The close button is
    // switched independently through isShowClose.
    for (const Case c : {Case{false, true, 0}, Case{true, false, 1}}) {
        auto data = Dialog("Title");
        data->content = "Body";
        data->isShowClose = c.showClose;
        if (c.negative)
            data->negativeBtnData = std::make_shared<WindowBtn>("NO", nullptr);
        int opened = 0;
        data->openCb = [&](CommonWindowUICtrl&) { ++opened; };
        Send(UICtrlMsg::RW_CommonWindowUI_Open, data);
        auto ui = Dialogs().ui;
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->ui, nullptr);
        EXPECT_EQ(ui->ui->cont_layout->selectedIndex(), c.page);
        EXPECT_EQ(ui->isShowClose(), c.showClose);
        EXPECT_EQ(ui->windowTitle(), "Title");
        EXPECT_EQ(ui->content(), "Body");
        // The large button carries the title in both cases, even on page 1 where it is not the one
        // shown.
        EXPECT_EQ(ui->ui->btn_positiveLarge->title(), "OK");
        EXPECT_EQ(ui->confirmTitle(), "OK");
        EXPECT_EQ(opened, 1);
        Send(UICtrlMsg::RW_CommonWindowUI_Close);
        // The controller lets go of the window as soon as the close message is handled. The half
        // second after it gives the old window time to finish before the next case opens.
        EXPECT_EQ(Dialogs().ui, nullptr);
        program->StepSeconds(0.5);
    }
}

TEST_F(CommonWindows, DialogButtonsTakeTapsOnlyAfterTheScaleIn) {
    Send(UICtrlMsg::RW_CommonWindowUI_Open, Dialog("A"));
    // This shared pointer keeps the window readable after the controller has dropped it, which the
    // last check needs.
    const auto ui = Dialogs().ui;
    ASSERT_NE(ui, nullptr);
    program->StepSeconds(0.1);
    // At 0.1 s the dialog is still scaling in and the tap changes nothing; the same tap at 0.4 s
    // closes it.
    program->TapUI("Top.com_commonWindow.btn_close");
    EXPECT_EQ(Dialogs().ui, ui);
    program->StepSeconds(0.3);
    EXPECT_EQ(program->TapUI("Top.com_commonWindow.btn_close"), ui->ui->btn_close);
    EXPECT_EQ(Dialogs().ui, nullptr);
    // The button goes dead with the close, so a second tap on the disappearing dialog cannot close
    // it again.
    EXPECT_FALSE(ui->ui->btn_close->touchable());
}

TEST_F(CommonWindows, TheLayerIsChosenPerDialogAndQueuedDialogsCloseThemselves) {
    // The layer is a static that applies to the dialog being opened. The first dialog stays on
    // Animation although the static is set back to Top straight afterwards, and the queued one
    // later opens on Top.
    CommonWindowUI::Layer = UILayerType::Animation;
    Send(UICtrlMsg::RW_CommonWindowUI_Open, Dialog("first"));
    CommonWindowUI::Layer = UILayerType::Top;  // what the next build does
    Send(UICtrlMsg::RW_CommonWindowUI_Open, Dialog("second"));
    // A request made while a dialog is shown is kept and logged, not dropped, and opens when the
    // current one closes.
    EXPECT_EQ(Dialogs().PendingCount(), 1u);
    EXPECT_TRUE(program->Logged("[CommonWindowUICtrl]A dialog is shown"));
    const auto first = Dialogs().ui;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), "first");
    EXPECT_EQ(On("Animation"), (std::vector<std::string>{"CommonWindowUI"}));
    program->StepSeconds(0.4);

    toolkit::EventContext context;
    // With no negative data this dialog shows the large button, but the hidden small one carries
    // the same action, and raising its event directly proves it.
    first->ui->btn_positiveSmall->onClick.Call(context);  // its default: close through the controller
    const auto second = Dialogs().ui;
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->windowTitle(), "second");
    // The next dialog is already up while the old one is still closing; after this wait the
    // Animation layer must be empty.
    program->StepSeconds(0.4);
    EXPECT_EQ(On("Top"), (std::vector<std::string>{"CommonWindowUI"}));
    EXPECT_TRUE(On("Animation").empty());
    second->ui->btn_negative->onClick.Call(context);  // no negative data: the package button does nothing
    EXPECT_EQ(Dialogs().ui, second);
    second->ui->btn_positiveLarge->onClick.Call(context);
    EXPECT_EQ(Dialogs().ui, nullptr);
    Send(UICtrlMsg::RW_CommonWindowUI_Close);  // none shown: nothing
}

// A dialog whose opening closes it and asks for itself once more, and one whose opening closes it so the
// next waiting dialog opens from inside: each opens exactly as often as asked and the queue drains.
TEST_F(CommonWindows, DialogsReenteredFromTheirOpenCallbacksEachOpenOnce) {
    std::vector<std::string> opened;
    auto again = Dialog("again");
    int rounds = 0;
    // The lambda refers to the local variable and holds no shared pointer of its own, so the data
    // does not keep itself alive through its callback.
    again->openCb = [&](CommonWindowUICtrl& c) {
        opened.push_back("again");
        c.CloseUI({});
        // Only the first round asks again; without the counter the dialog would reopen itself
        // without end.
        if (++rounds == 1)
            UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::RW_CommonWindowUI_Open, again);
    };
    auto neighbour = Dialog("neighbour");
    neighbour->openCb = [&](CommonWindowUICtrl&) { opened.push_back("neighbour"); };
    Send(UICtrlMsg::RW_CommonWindowUI_Open, Dialog("holder"));
    Send(UICtrlMsg::RW_CommonWindowUI_Open, again);
    Send(UICtrlMsg::RW_CommonWindowUI_Open, neighbour);
    // Closing the holder opens "again", which closes itself and asks for another turn. "neighbour"
    // was waiting first, so it is the one left showing and the repeated request is the single one
    // pending.
    Dialogs().CloseUI({});
    EXPECT_EQ(opened, (std::vector<std::string>{"again", "neighbour"}));
    ASSERT_NE(Dialogs().ui, nullptr);
    EXPECT_EQ(Dialogs().ui->windowTitle(), "neighbour");
    EXPECT_EQ(Dialogs().PendingCount(), 1u);
    // Closing "neighbour" gives "again" its second turn. It closes itself, now without asking
    // anew, so both the window and the queue end empty.
    Dialogs().CloseUI({});
    EXPECT_EQ(opened, (std::vector<std::string>{"again", "neighbour", "again"}));
    EXPECT_EQ(Dialogs().ui, nullptr);
    EXPECT_EQ(Dialogs().PendingCount(), 0u);
}

TEST_F(CommonWindows, RandomRequestsFromInsideCallbacksOpenEachDialogOnce) {
    // The seed differs on each run and is put into the trace, so a failing sequence can be
    // repeated by fixing it here.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    int asked = 0;
    std::vector<int> opens;
    // The type is spelled out because the function calls itself from inside the callbacks it
    // builds. Each call hands out the next id and adds a matching counter, so an id is always a
    // valid index into opens.
    std::function<std::shared_ptr<CommonWindowData>(int)> make = [&](int depth) {
        const int id = asked++;
        opens.push_back(0);
        auto data = Dialog(std::to_string(id));
        // The id and depth belong to a call that has returned by the time the callback runs, so
        // they are copied; the shared counters and the generator are taken by reference.
        data->openCb = [&, id, depth](CommonWindowUICtrl& c) {
            ++opens[id];
            // Of the four outcomes, 0 asks for a nested dialog, 1 closes directly, 2 closes by
            // message and 3 does nothing. At depth 3 outcome 0 does nothing either, so one outer
            // request leads to at most four dialogs, at depths 0 to 3.
            const int op = static_cast<int>(rng() % 4);
            if (op == 0 && depth < 3)
                UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::RW_CommonWindowUI_Open, make(depth + 1));
            else if (op == 1)
                c.CloseUI({});
            else if (op == 2)
                UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::RW_CommonWindowUI_Close);
        };
        return data;
    };
    for (int i = 0; i < 30; ++i) {
        if (rng() % 3 == 0)
            Send(UICtrlMsg::RW_CommonWindowUI_Close);
        else
            Send(UICtrlMsg::RW_CommonWindowUI_Open, make(0));
        if (rng() % 4 == 0)
            program->StepSeconds(0.1);
    }
    // Each close lets the next waiting dialog in, and that one may ask for more. The bound of 1000
    // turns a queue that never drains into failed checks instead of a hang.
    for (int guard = 0; guard < 1000 && (Dialogs().ui || Dialogs().PendingCount()); ++guard)
        Send(UICtrlMsg::RW_CommonWindowUI_Close);
    program->StepSeconds(0.5);
    // Exactly one opening is required, which catches lost requests as well as repeated ones.
    for (int id = 0; id < asked; ++id)
        EXPECT_EQ(opens[id], 1) << "dialog " << id;
    EXPECT_TRUE(On("Top").empty());
}

TEST_F(CommonWindows, OneToastAtATime) {
    auto& tips = Ctrl<TipsUICtrl>("TipsUICtrl");
    EXPECT_EQ(TipsUICtrl::tipsUiCtrlDispatcher, &UICtrlDispatcher::Instance());
    Send(UICtrlMsg::C_OpenTipsUI, std::string("first"));
    // Unlike dialogs, toasts are not queued: the second request is dropped, and after the first
    // has risen nothing is left on the layer.
    Send(UICtrlMsg::C_OpenTipsUI, std::string("second"));
    ASSERT_NE(tips.ui, nullptr);
    ASSERT_NE(tips.ui->text_content, nullptr);
    ASSERT_NE(tips.ui->tra_rise, nullptr);
    EXPECT_EQ(tips.ui->text_content->text(), "first");
    EXPECT_EQ(On("Highest"), (std::vector<std::string>{"TipsUI"}));
    // The waiting time comes from the transition itself, so the test still holds if the
    // animation's length is changed.
    const float rise = tips.ui->tra_rise->duration();
    program->StepSeconds(rise + 0.1);
    EXPECT_EQ(tips.ui, nullptr);
    EXPECT_TRUE(On("Highest").empty());

    // A toast asked for at the end of the rise of another, and a non-string argument: an empty toast.
    Send(UICtrlMsg::C_OpenTipsUI, 5);
    ASSERT_NE(tips.ui, nullptr);
    EXPECT_EQ(tips.ui->text_content->text(), "");
    const auto empty = tips.ui;
    int chained = 0;
    const auto onClose = AppDispatcher::OnEvent::Lambda(this, [&](const std::any& p) {
        // The close event carries the window as a shared pointer to BaseUI. Only the first close
        // of the empty toast asks for a new one, so the closing of "chained" does not start
        // another.
        if (std::any_cast<std::shared_ptr<BaseUI>>(p) == empty && ++chained == 1)
            Send(UICtrlMsg::C_OpenTipsUI, std::string("chained"));
    });
    AppDispatcher::Instance().AddListener(AppMsg::UIEvent_UIClose, onClose);
    program->StepSeconds(rise + 0.1);  // the empty toast ends and a new one is asked for at its close
    // The local pointer still holds the old toast, so it can be asked whether it was destroyed
    // after the controller moved on to the new one.
    EXPECT_TRUE(empty->IsDestroyed());
    EXPECT_EQ(chained, 1);
    ASSERT_NE(tips.ui, nullptr);
    EXPECT_EQ(tips.ui->text_content->text(), "chained");
    program->StepSeconds(rise + 0.1);
    EXPECT_EQ(tips.ui, nullptr);
    EXPECT_TRUE(On("Highest").empty());
    Send(UICtrlMsg::C_CloseTipsUI);  // idle: nothing
    // The listener refers to locals of this test, so it must be removed before they go out of
    // scope.
    AppDispatcher::Instance().RemoveListener(AppMsg::UIEvent_UIClose, onClose);
}

TEST_F(CommonWindows, AToastOverAButtonLetsTheButtonsTapThrough) {
    auto below = Open({.name = "Below", .assetName = "com_buttons"});
    toolkit::GObject* button = below->baseUI->GetChild("btn_top");
    int clicks = 0;
    button->onClick.Add([&](toolkit::EventContext&) { ++clicks; });
    Send(UICtrlMsg::C_OpenTipsUI, std::string("Saved"));
    auto& tips = Ctrl<TipsUICtrl>("TipsUICtrl");
    ASSERT_NE(tips.ui, nullptr);
    // The button lies right under the toast's text.
    const toolkit::GTextField* text = tips.ui->text_content;
    // The middle of the text is converted to root coordinates, and half the button's size is taken
    // off because SetXY places its corner. A centre at x 300 and a button 100 wide give x 250.
    const engine::Vector2 centre = text->LocalToRoot({text->width() / 2, text->height() / 2});
    button->SetXY(centre.x - button->width() / 2, centre.y - button->height() / 2);
    // TapUI returns the object that took the tap, so this shows the toast's text did not catch it.
    // The toast also stays open afterwards.
    EXPECT_EQ(program->TapUI("Normal.com_buttons.btn_top"), button);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(tips.ui, nullptr);
}

TEST_F(CommonWindows, TheToastDispatcherIsSetWhenTheControllerInitialises) {
    // The booted program has already filled this static, so it is cleared to tell the
    // constructor's effect from that of Init. Init also puts the real dispatcher back for later
    // tests.
    TipsUICtrl::tipsUiCtrlDispatcher = nullptr;
    auto ctrl = std::make_shared<TipsUICtrl>();
    EXPECT_EQ(TipsUICtrl::tipsUiCtrlDispatcher, nullptr);
    ctrl->Init();
    EXPECT_EQ(TipsUICtrl::tipsUiCtrlDispatcher, &UICtrlDispatcher::Instance());
    ctrl->Dispose();
}

TEST_F(CommonWindows, TheWaitSpinnerShowsAfterHalfASecondAndGivesUpFiveSecondsLater) {
    auto& ctrl = Ctrl<GameLoadingUICtrl>("GameLoadingUICtrl");
    // Closed at 0.3 s: no spinner, nothing fires later.
    Send(UICtrlMsg::GameLoadingUI_Open);
    ASSERT_NE(ctrl.ui, nullptr);
    auto early = ctrl.ui;
    // Closing at 0.3 s comes before the spinner's half second. The six seconds run afterwards go
    // past both the 0.5 s and the 5.5 s step, so neither may fire for the closed window.
    program->StepSeconds(0.3);
    EXPECT_FALSE(early->ui->img_loading->visible());
    AppDispatcher::Instance().Dispatch(AppMsg::UI_HideWaitUI);
    EXPECT_EQ(ctrl.ui, nullptr);
    program->StepSeconds(6);  // a late step would touch the disposed window (the sanitizer build shows it)
    EXPECT_TRUE(On("System").empty());

    // Left alone: spinner at 0.5 s, an open at 3 s changes nothing, closed at 5.5 s.
    AppDispatcher::Instance().Dispatch(AppMsg::UI_DisplayWaitTimeUI);
    auto ui = ctrl.ui;
    ASSERT_NE(ui, nullptr);
    program->StepSeconds(0.45);
    EXPECT_FALSE(ui->ui->img_loading->visible());
    program->StepSeconds(0.1);
    EXPECT_TRUE(ui->ui->img_loading->visible());
    program->StepSeconds(2.45);
    // The steps so far add up to 3.0 s. The repeated open keeps the same window and does not
    // restart its time: it is still there at 5.45 s and gone at 5.55 s.
    Send(UICtrlMsg::GameLoadingUI_Open);
    EXPECT_EQ(ctrl.ui, ui);
    program->StepSeconds(2.45);
    EXPECT_EQ(On("System"), (std::vector<std::string>{"GameLoadingUI"}));
    program->StepSeconds(0.1);
    EXPECT_EQ(ctrl.ui, nullptr);
    EXPECT_TRUE(On("System").empty());

    // Frozen while the time scale is 0.
    Send(UICtrlMsg::GameLoadingUI_Open);
    // Scaled time stops after the window has opened, so ten seconds of frames bring neither the
    // spinner nor the closing.
    engine::Time::SetTimeScale(0);
    program->StepSeconds(10);
    ASSERT_NE(ctrl.ui, nullptr);
    EXPECT_FALSE(ctrl.ui->ui->img_loading->visible());
    engine::Time::SetTimeScale(1);
    Send(UICtrlMsg::GameLoadingUI_Close);
}

TEST_F(CommonWindows, TheCongratulationOpensWithItsTransitionAndClosesScalingDown) {
    auto& ctrl = Rewards();
    auto data = Reward("1,000");
    // Empty URLs mean that the pictures authored in the package stay; a freshly created component
    // is used below to compare them.
    data->rewardUrl = "";
    data->iconUrl = "";
    int opened = 0;
    data->openCb = [&](CommonCongratulationUICtrl&) { ++opened; };
    // A value that no real position here should equal, so the later match proves that opening the
    // window wrote it.
    RewardConst::CongratulationChestPos = {-1, -1};
    engine::AudioLog::Clear();
    Send(UICtrlMsg::CongratulationUI_Open, data);
    auto ui = ctrl.ui;
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->tra_open, nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(On("Animation"), (std::vector<std::string>{"CommonCongratulationUI"}));
    // One frame is run before the played sounds are searched for the popup clip.
    program->StepFrames(1);
    const auto& plays = engine::AudioLog::Plays();
    EXPECT_TRUE(std::any_of(plays.begin(), plays.end(), [](const engine::AudioPlay& p) {
        return p.clip.find("prize_popup") != std::string::npos;
    }));
    EXPECT_TRUE(ui->btn_first->visible());
    EXPECT_FALSE(ui->btn_second->visible());
    EXPECT_FALSE(ui->btn_close->visible());
    EXPECT_EQ(ui->btn_first->title(), "COLLECT");
    EXPECT_EQ(ui->text_reward->text(), "1,000");
    EXPECT_FLOAT_EQ(ui->text_reward->color.b, 0);
    // This member is null in the opened window, so code that uses the title has to check it first.
    EXPECT_EQ(ui->text_title, nullptr);
    const auto authored = toolkit::UIPackage::CreateObject("RW203_congratulation", "com_congratulation");
    EXPECT_EQ(ui->gld_reward->url(), authored->asCom()->GetChild("gld_reward")->asLoader()->url());
    const engine::Vector3 chest = FguiExtension::GetUIPos(ui->gld_reward);
    EXPECT_EQ(RewardConst::CongratulationChestPos, engine::Vector2(chest.x, chest.y));
    EXPECT_FLOAT_EQ(ui->baseUI->scaleX(), 1);  // no scale-in

    toolkit::EventContext context;
    // The buttons ignore touches until the opening transition has ended, here its duration plus a
    // small margin.
    EXPECT_FALSE(ui->btn_first->touchable());
    program->StepSeconds(ui->tra_open->duration() + 0.05);
    EXPECT_TRUE(ui->btn_first->touchable());

    // A second reward waits for the first.
    auto second = Reward("2");
    second->rewardUrl = "ui://A000_common/icon_box_c";
    Send(UICtrlMsg::CongratulationUI_Open, second);
    EXPECT_EQ(ctrl.ui, ui);
    EXPECT_EQ(ctrl.PendingCount(), 1u);
    // Cleared once more, so the second reward has to write the chest position itself.
    RewardConst::CongratulationChestPos = {-1, -1};
    // One click closes the first reward and opens the waiting one at once. For a while both
    // windows exist, the old one untouchable and scaling down: its scale has changed after 0.1 s
    // and it is destroyed after 0.4 s.
    ui->btn_first->onClick.Call(context);
    auto next = ctrl.ui;
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, ui);
    EXPECT_EQ(next->text_reward->text(), "2");
    EXPECT_EQ(next->gld_reward->url(), "ui://A000_common/icon_box_c");
    EXPECT_EQ(RewardConst::CongratulationChestPos, engine::Vector2(chest.x, chest.y));
    EXPECT_FALSE(ui->btn_first->touchable());
    EXPECT_FALSE(ui->IsDestroyed());  // scaling down
    program->StepSeconds(0.1);
    EXPECT_NE(ui->baseUI->scaleX(), 1);
    program->StepSeconds(0.3);
    EXPECT_TRUE(ui->IsDestroyed());

    // Closed while the transition plays: the buttons never come alive again.
    Send(UICtrlMsg::CongratulationUI_Close);
    EXPECT_FALSE(next->btn_first->touchable());
    program->StepSeconds(0.2);  // scaling down
    ASSERT_FALSE(next->IsDestroyed());
    EXPECT_FALSE(next->btn_first->touchable());
    EXPECT_EQ(ctrl.ui, nullptr);
}

TEST_F(CommonWindows, TheMaskSwallowsTapsBelowItsLayer) {
    auto& ctrl = Ctrl<CommonMaskUICtrl>("CommonMaskUICtrl");
    Send(UICtrlMsg::RW_CommonMaskUI_Open);
    Send(UICtrlMsg::RW_CommonMaskUI_Open);
    // Opens are not counted: one close removes the mask although it was asked for twice.
    Send(UICtrlMsg::RW_CommonMaskUI_Close);
    EXPECT_EQ(ctrl.ui, nullptr);
    EXPECT_TRUE(On("Top").empty());

    CommonMaskUI::UILayer = UILayerType::Tips;  // as the reward layer's ShowMask(Tips)
    Send(UICtrlMsg::RW_CommonMaskUI_Open);
    Send(UICtrlMsg::RW_CommonMaskUI_Close);
    // Closing does not reset the static layer, so this second open lands on Tips again without
    // choosing it anew.
    Send(UICtrlMsg::RW_CommonMaskUI_Open);  // a direct open
    EXPECT_EQ(On("Tips"), (std::vector<std::string>{"CommonMaskUI"}));
    EXPECT_FALSE(heard.worldRaycast.empty());
    // While the mask is up, the last raycast notice heard is false, so taps do not reach the world
    // either.
    EXPECT_FALSE(heard.worldRaycast.back());

    auto below = Open({.name = "Below", .assetName = "com_buttons"});
    toolkit::GObject* belowButton = below->baseUI->GetChild("btn_top");
    toolkit::GObject* taken = program->TapUI("Normal.com_buttons.btn_top");
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(taken, belowButton);
    // The tap may land on the mask's root or on one of its direct children; either way it does not
    // get to the window below.
    EXPECT_TRUE(taken == ctrl.ui->baseUI.get() || taken->parent() == ctrl.ui->baseUI.get());
    auto above = Open({.name = "Above", .assetName = "com_buttons", .declare = [](UIInfo& info) {
                           // System lies above Tips, so the mask does not cover this window.
                           info.layerType = UILayerType::System;
                       }});
    EXPECT_EQ(program->TapUI("System.com_buttons.btn_top"), above->baseUI->GetChild("btn_top"));
    above->Close();
    Send(UICtrlMsg::RW_CommonMaskUI_Close);
    EXPECT_EQ(program->TapUI("Normal.com_buttons.btn_top"), belowButton);
}

TEST_F(CommonWindows, TheCoinSpendTextDriftsFadesAndCloses) {
    auto& ctrl = Ctrl<ConsumeCoinUICtrl>("ConsumeCoinUICtrl");
    struct Case {
        TextAniType type;
        float endY;
    };
    // The text starts at y 500 and drifts by 120: down to 620 or up to 380, with x staying at 100.
    for (const Case c : {Case{TextAniType::Down, 620}, Case{TextAniType::Up, 380}}) {
        auto data = std::make_shared<ConsumeCoinData>();
        data->content = "-100";
        data->uiPos = {100, 500, 0};
        data->aniType = c.type;
        Send(UICtrlMsg::RW_ConsumeCoinUI_Open, data);
        ASSERT_NE(ctrl.ui, nullptr);
        toolkit::GTextField* text = ctrl.ui->ui->text_coin;
        EXPECT_EQ(text->text(), "-100");
        EXPECT_EQ(text->fontSize, 32);
        EXPECT_FLOAT_EQ(text->color.r, 0.8f);
        EXPECT_FLOAT_EQ(text->color.g, 0.16f);
        EXPECT_EQ(FguiExtension::GetUIPos(text), engine::Vector3(100, 500, 0));

        program->StepSeconds(0.5);  // a second request shows nothing new
        auto other = std::make_shared<ConsumeCoinData>();
        other->content = "-5";
        Send(UICtrlMsg::RW_ConsumeCoinUI_Open, other);
        // The new request replaces the controller's data but not the text on screen, so mData need
        // not describe what is being shown.
        EXPECT_EQ(ctrl.mData, other);
        EXPECT_EQ(text->text(), "-100");
        const auto window = ctrl.ui;  // keeps the text readable after closing
        // This makes 1.45 s since the opening: the text is at its end position and almost
        // transparent, but still open. The next 0.1 s passes the closing time.
        program->StepSeconds(0.95);
        ASSERT_NE(ctrl.ui, nullptr);
        EXPECT_NEAR(text->y(), c.endY, 0.5);
        EXPECT_FLOAT_EQ(text->x(), 100);
        EXPECT_NEAR(text->alpha(), 0, 0.01);
        program->StepSeconds(0.1);
        EXPECT_EQ(ctrl.ui, nullptr);
    }

    // Closed early, then a new text: it lives its full time.
    Send(UICtrlMsg::RW_ConsumeCoinUI_Open, std::make_shared<ConsumeCoinData>());
    program->StepSeconds(0.5);
    Send(UICtrlMsg::RW_ConsumeCoinUI_Close);
    Send(UICtrlMsg::RW_ConsumeCoinUI_Open, std::make_shared<ConsumeCoinData>());
    // The second text is 1.2 s old here, and 1.7 s have passed since the first one opened. Had the
    // first one's timer survived its early close, it would have closed this window by now; at 1.6
    // s the second ends by its own.
    program->StepSeconds(1.2);
    EXPECT_NE(ctrl.ui, nullptr);
    program->StepSeconds(0.4);
    EXPECT_EQ(ctrl.ui, nullptr);

    // Without its data: nothing shown, nothing fails.
    Send(UICtrlMsg::RW_ConsumeCoinUI_Open, 7);
    // An argument of another type clears the data of the earlier request. The window still opens,
    // showing the text authored in the package.
    EXPECT_EQ(ctrl.mData, nullptr);
    ASSERT_NE(ctrl.ui, nullptr);
    const auto authored = toolkit::UIPackage::CreateObject("RW201_consumeCoinAni", "text_consumeCoin");
    EXPECT_EQ(ctrl.ui->ui->text_coin->text(), authored->asCom()->GetChild("text_coin")->asTextField()->text());
    Send(UICtrlMsg::RW_ConsumeCoinUI_Close);
}

}  // namespace
}  // namespace ui_test
