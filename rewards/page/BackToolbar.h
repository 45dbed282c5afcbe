#pragma once
// The back toolbar along the top of a full-screen page: the back button, the title and the coin slot. The back
// button switches the toolkit's input back on (when the PayPal-card controller exists), makes the gift switch be
// broadcast again (CtrlMsg.Module_GiftSwitchChange) and runs the back action.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/canvas/Selectable.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Behaviour.h"
#include "rewards/page/CoinSlotButton.h"

class BackToolbar : public engine::Behaviour {
public:
    engine::Ref<canvas::Button> backBtn;
    engine::Ref<canvas::TextMesh> titleText;
    engine::Ref<CoinSlotButton> coinSlotButton;

    const std::function<void()>& backAction() const { return m_backAction; }
    void SetBackAction(std::function<void()> action) { m_backAction = std::move(action); }
    // The title shows the translation of the text.
    void SetTitle(const std::string& text);
    void SetCoins(int32_t coins);
    // The cash-card button shows the value; the toolbar has none yet (the cash-card pages bring it), so nothing
    // shows it.
    void SetPpCardValues(float value);
    void OnBack();

    void Start() override;

private:
    std::function<void()> m_backAction;
};
