/*
 * Wires the back button and passes the title and the coins on to the toolbar's parts. OnBack
 * restores input and broadcasts first, and only then hands control to the owner's action, which
 * may close the page.
 */
#include "rewards/page/BackToolbar.h"

#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/msg/CtrlMsg.h"
#include "rewards/ppcard/PPCardCtrl.h"
#include "server/translator/TranslatorTools.h"

void BackToolbar::Start() {
    if (canvas::Button* button = backBtn.Get()) {
        button->onClick.AddListener([toolbar = engine::Ref<BackToolbar>(this)] {
            if (BackToolbar* bar = toolbar.Get())
                bar->OnBack();
        });
    }
}

void BackToolbar::OnBack() {
    if (PPCardCtrl* ppCard = PPCardCtrl::Instance())
        ppCard->SetStageEventSystem(true);
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Module_GiftSwitchChange);
    if (m_backAction) {
        // Runs a copy, because the action may replace or clear m_backAction while it is still
        // executing.
        const std::function<void()> action = m_backAction;
        action();
    }
}

void BackToolbar::SetTitle(const std::string& text) {
    if (canvas::TextMesh* title = titleText.Get())
        TranslatorTools::Translate(title, text);
}

void BackToolbar::SetCoins(int32_t coins) {
    if (CoinSlotButton* slot = coinSlotButton.Get())
        slot->SetCoins(coins);
}

void BackToolbar::SetPpCardValues(float) {}
