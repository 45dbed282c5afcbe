#pragma once
// The toolbar's coin counter: it shows the player's coins from the reward layer's controller when it starts and
// on every CtrlMsg.Info_Updated (7) until it is destroyed.
#include <any>
#include <cstdint>
#include <memory>

#include "framework/dispatcher/CtrlDispatcher.h"
#include "platform/canvas/Selectable.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Behaviour.h"

class RwGlobalCtrl;

class CoinSlotButton : public engine::Behaviour {
public:
    CoinSlotButton() = default;
    // Not copied: a copy would share the listener or timer it keeps.
    CoinSlotButton(const CoinSlotButton&) = delete;

    engine::Ref<canvas::Button> coinsBtn;
    engine::Ref<canvas::TextMesh> coinsText;
    std::weak_ptr<RwGlobalCtrl> rwGlobalCtrl;

    // The text shows the number as a decimal whole number.
    void SetCoins(int32_t coins);

    void Start() override;
    void OnDestroy() override;

private:
    void OnInfoUpdated(const std::any& param);
    // Reaches this component through a weak handle: a destroyed counter that a delivery still holds is skipped.
    CtrlDispatcher::OnEvent m_listener;
};
