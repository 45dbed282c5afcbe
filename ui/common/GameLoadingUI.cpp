/*
 * Chains two steps on the game-play timer: OnOpen schedules ShowLoadingEvent, which in turn
 * schedules OnCloseEvent, so an undisturbed wait ends 0.5 + 5 = 5.5 s of game time after opening.
 * OnClose takes out both steps, whichever is waiting.
 */
#include "ui/common/GameLoadingUI.h"

#include "framework/timer/TimerUtil.h"
#include "ui/common/GameLoadingUICtrl.h"

namespace {
using Action = SimpleTimer::Action;
}

void GameLoadingUI::Construct() {
    uiName = "GameLoadingUI";
    ctrl = dynamic_cast<GameLoadingUICtrl*>(baseUICtrl);
}

void GameLoadingUI::SetUIInfo(UIInfo& info) {
    info.packageName = "CS603_gameWindows";
    info.assetName = "com_gameLoading";
    info.layerType = UILayerType::System;
    info.isNeedUIMask = true;
}

void GameLoadingUI::OnBind() {
    ui = dynamic_cast<UI::CS603_gameWindows::com_gameLoading*>(baseUI.get());
}

void GameLoadingUI::OnOpenBefore(const std::any&) {
    // Hidden at first, so a wait shorter than SpinnerDelay shows the cover without a spinner.
    if (ui && ui->img_loading)
        ui->img_loading->SetVisible(false);
}

void GameLoadingUI::OnOpen(const std::any&) {
    if (SimpleTimer* timer = TimerUtil::GamePlaySimpleTimer())
        timer->AddTimer(SpinnerDelay, Action::Bind<&GameLoadingUI::ShowLoadingEvent>(this));
}

void GameLoadingUI::ShowLoadingEvent() {
    if (ui && ui->img_loading)
        ui->img_loading->SetVisible(true);
    if (ui && ui->tra_loading)
        ui->tra_loading->Play();
    if (SimpleTimer* timer = TimerUtil::GamePlaySimpleTimer())
        timer->AddTimer(GiveUpTime, Action::Bind<&GameLoadingUI::OnCloseEvent>(this));
}

void GameLoadingUI::OnCloseEvent() {
    if (ctrl)
        ctrl->CloseUI({});
}

void GameLoadingUI::OnClose() {
    if (SimpleTimer* timer = TimerUtil::GamePlaySimpleTimer()) {
        // The entries are bound to a raw this, so they must not outlive the window; equal
        // delegates are rebuilt here to name them.
        timer->RemoveTimer(Action::Bind<&GameLoadingUI::ShowLoadingEvent>(this));
        timer->RemoveTimer(Action::Bind<&GameLoadingUI::OnCloseEvent>(this));
    }
}
