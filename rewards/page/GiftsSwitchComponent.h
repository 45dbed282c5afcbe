#pragma once
// Shows its object exactly while the player's gift switch is on: at its start from the reward layer's controller,
// then on every UICtrlMsg.UpdateUI_GiftSwitch (201), also while hidden, until it is destroyed.
#include <any>
#include <memory>

#include "framework/dispatcher/UICtrlDispatcher.h"
#include "platform/engine/Behaviour.h"

class RwGlobalCtrl;

class GiftsSwitchComponent : public engine::Behaviour {
public:
    GiftsSwitchComponent() = default;
    // Not copied: a copy would share the listener or timer it keeps.
    GiftsSwitchComponent(const GiftsSwitchComponent&) = delete;

    std::weak_ptr<RwGlobalCtrl> rwGlobalCtrl;

    // Active exactly when the argument is a boxed true.
    virtual void UpdateUI_GiftSwitch(const std::any& param);

    void Start() override;
    void OnDestroy() override;

private:
    // Reaches this component through a weak handle: a destroyed one that a delivery still holds is skipped.
    UICtrlDispatcher::OnEvent m_listener;
};
