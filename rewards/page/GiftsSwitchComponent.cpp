/*
 * Follows the gift switch by turning its own object on and off. Start subscribes, then applies the
 * current state through the same handler the broadcasts use. The listener goes only in OnDestroy,
 * since a hidden object must still hear the switch turn on.
 */
#include "rewards/page/GiftsSwitchComponent.h"

#include "framework/module/ModuleMgr.h"
#include "framework/msg/UICtrlMsg.h"
#include "rewards/ctrl/RwGlobalCtrl.h"

void GiftsSwitchComponent::Start() {
    const std::shared_ptr<RwGlobalCtrl> ctrl = ModuleMgr::Instance().GetCtrl<RwGlobalCtrl>("RwGlobalCtrl");
    rwGlobalCtrl = ctrl;
    m_listener =
        UICtrlDispatcher::OnEvent::Lambda(this, [self = engine::Ref<GiftsSwitchComponent>(this)](const std::any& p) {
            if (GiftsSwitchComponent* live = self.Get())
                live->UpdateUI_GiftSwitch(p);
        });
    UICtrlDispatcher::Instance().AddListener(UICtrlMsg::UpdateUI_GiftSwitch, m_listener);
    if (ctrl)
        UpdateUI_GiftSwitch(ctrl->giftSwitch());
}

void GiftsSwitchComponent::OnDestroy() {
    if (m_listener)
        UICtrlDispatcher::Instance().RemoveListener(UICtrlMsg::UpdateUI_GiftSwitch, m_listener);
}

void GiftsSwitchComponent::UpdateUI_GiftSwitch(const std::any& param) {
    // The pointer form of any_cast gives null instead of throwing, so an empty argument or another
    // type hides the object.
    const bool* on = std::any_cast<bool>(&param);
    gameObject()->SetActive(on && *on);
}
