/*
 * Runs the coin-spend text from opening to removal. OnOpen hands over to the controller, which
 * calls back to set the text's look and to start PlayAni. That turns a point and a direction into
 * a start and an end, and PlayMoveAni runs the move, the fade and the close timer over the same
 * duration.
 */
#include "ui/common/ConsumeCoinUI.h"

#include "framework/timer/TimerMgr.h"
#include "platform/toolkit/GTween.h"
#include "ui/common/ConsumeCoinUICtrl.h"
#include "ui/extensions/FguiExtension.h"

void ConsumeCoinUI::Construct() {
    uiName = "ConsumeCoinUI";
    ctrl = dynamic_cast<ConsumeCoinUICtrl*>(baseUICtrl);
}

void ConsumeCoinUI::SetUIInfo(UIInfo& info) {
    info.packageName = "RW201_consumeCoinAni";
    info.assetName = "text_consumeCoin";
    info.layerType = UILayerType::Animation;
}

void ConsumeCoinUI::OnBind() {
    ui = dynamic_cast<UI::RW201_consumeCoinAni::text_consumeCoin*>(baseUI.get());
}

void ConsumeCoinUI::OnOpen(const std::any&) {
    if (ctrl)
        ctrl->UpdateUIBeforeOpen();
}

void ConsumeCoinUI::OnClose() {
    // A close before the time is over takes the entry with it, so it cannot close a later text early.
    if (closeTimer) {
        closeTimer->Dispose();
        closeTimer = nullptr;
    }
}

void ConsumeCoinUI::SetTextContent(const std::string& content) {
    if (toolkit::GTextField* t = text())
        t->SetText(content);
}

void ConsumeCoinUI::SetTextColor(engine::Color color) {
    if (toolkit::GTextField* t = text())
        t->color = color;
}

void ConsumeCoinUI::SetFontSize(int32_t size) {
    if (toolkit::GTextField* t = text())
        t->fontSize = size;
}

void ConsumeCoinUI::PlayAni(engine::Vector2 startPos, TextAniType aniType, float duration) {
    toolkit::GTextField* t = text();
    if (!t)
        return;
    const engine::Vector3 p = FguiExtension::FromUIPos(t, startPos);
    float offset = 0;
    // Y grows downwards, so Up subtracts: from y 300 the text ends at 180 with Up and at 420 with
    // Down.
    switch (aniType) {
        case TextAniType::Up:
            offset = -DriftDistance;
            break;
        case TextAniType::Down:
            offset = DriftDistance;
            break;
        default:
            // A value outside the enum leaves before PlayMoveAni, so neither the motion nor the
            // close timer starts.
            return;
    }
    PlayMoveAni({p.x, p.y}, {p.x, p.y + offset}, duration);
}

void ConsumeCoinUI::PlayMoveAni(engine::Vector2 start, engine::Vector2 end, float duration) {
    toolkit::GTextField* t = text();
    if (!t)
        return;
    // The tweens are given only their end values, so the start position and full alpha have to be
    // in place first.
    t->SetXY(start.x, start.y);
    t->SetAlpha(1);
    toolkit::GTween::TweenMove(t, end, duration)->SetEase(tween::Ease::OutSine);
    toolkit::GTween::TweenFade(t, 0, duration)->SetEase(tween::Ease::OutSine);
    TimerMgr* mgr = TimerMgr::Instance();
    Timer* timer = mgr ? mgr->GlobalTimer() : nullptr;
    if (!timer)
        return;
    // The timer entry holds the window weakly: waiting does not keep the window alive, and a
    // window already gone or closed makes the callback do nothing.
    std::weak_ptr<BaseUI> self = weak_from_this();
    closeTimer = timer->AddTimer(duration, [self, owner = ctrl](TimerInfo&) {
        const auto ui = self.lock();
        if (ui && !ui->isClose && owner)
            owner->CloseUI({});
    });
}
