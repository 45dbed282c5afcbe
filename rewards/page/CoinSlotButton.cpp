/*
 * Keeps the coin text in step with the reward controller. Start subscribes and then shows the
 * first value, each broadcast leads to OnInfoUpdated, and OnDestroy unsubscribes with the same
 * stored handle.
 */
#include "rewards/page/CoinSlotButton.h"

#include <string>

#include "framework/module/ModuleMgr.h"
#include "framework/msg/CtrlMsg.h"
#include "rewards/ctrl/RwGlobalCtrl.h"

void CoinSlotButton::Start() {
    const std::shared_ptr<RwGlobalCtrl> ctrl = ModuleMgr::Instance().GetCtrl<RwGlobalCtrl>("RwGlobalCtrl");
    rwGlobalCtrl = ctrl;
    m_listener = CtrlDispatcher::OnEvent::Lambda(this, [slot = engine::Ref<CoinSlotButton>(this)](const std::any& p) {
        if (CoinSlotButton* live = slot.Get())
            live->OnInfoUpdated(p);
    });
    CtrlDispatcher::Instance().AddListener(CtrlMsg::Info_Updated, m_listener);
    if (ctrl)
        SetCoins(ctrl->credit());
}

void CoinSlotButton::OnDestroy() {
    if (m_listener)
        CtrlDispatcher::Instance().RemoveListener(CtrlMsg::Info_Updated, m_listener);
}

void CoinSlotButton::OnInfoUpdated(const std::any&) {
    const std::shared_ptr<RwGlobalCtrl> ctrl = rwGlobalCtrl.lock();
    // The controller is held weakly and may be gone by now. The message's argument is ignored and
    // the balance read afresh; without basic data the old number stays.
    if (ctrl && ctrl->basic())
        SetCoins(ctrl->basic()->credit);
}

void CoinSlotButton::SetCoins(int32_t coins) {
    if (canvas::TextMesh* text = coinsText.Get())
        text->SetText(std::to_string(coins));
}
