/*
 * Holds the current update offer and moves it between the dispatcher, the window and the native
 * channel. A request message stores the offer first and then opens the window; pressing update
 * sends the offer as JSON, and closing runs the cancel action stored with it.
 */
#include "services/appupdate/UpdataUICtrl.h"

#include <cstdint>
#include <functional>

#include "channel/Channel.h"
#include "framework/log/LogUtil.h"
#include "services/serialize/SerializeUtil.h"

void UpdataUICtrl::OnShowNeed(const std::any& args) {
    // any_cast matches the exact type, so any other payload clears the held offer.
    const auto* data = std::any_cast<std::shared_ptr<UpdateUIData>>(&args);
    uIData = data ? *data : nullptr;
    OpenUI(int32_t{1});
}

void UpdataUICtrl::OnShowMust(const std::any& args) {
    const auto* update = std::any_cast<std::shared_ptr<::Update>>(&args);
    // No cancel action is stored, so closing this window runs nothing.
    uIData = std::make_shared<UpdateUIData>(update ? *update : nullptr, nullptr);
    OpenUI(int32_t{0});
}

void UpdataUICtrl::OpenUI(const std::any& args) {
    if (IsOpen())
        return;
    ui.reset();
    OpenHeldUI<UpdataUI>(ui, args);
}

void UpdataUICtrl::CloseUI(const std::any&) {
    if (!IsOpen())
        return;
    // The local pointer keeps the window alive while the cancel action runs, with ui already
    // empty.
    std::shared_ptr<UpdataUI> window = std::move(ui);
    ui.reset();
    std::function<void()> cancelFunc;
    // Swapping the action out before the call means that a nested close cannot run it again.
    if (uIData)
        std::swap(cancelFunc, uIData->cancelFunc);
    if (cancelFunc)
        cancelFunc();
    window->Close();
}

void UpdataUICtrl::OnGameUpdata() {
    if (!uIData || !uIData->update) {
        LogUtil::LogWarning("[UpdataUICtrl]OnGameUpdata: no update offer is held; nothing is sent");
        return;
    }
    if (!Channel::Current) {
        LogUtil::LogError("[UpdataUICtrl]OnGameUpdata: no channel is installed; the offer is not sent");
        return;
    }
    Channel::Current->updateApp(SerializeUtil::ToJson(*uIData->update));
}

void UpdataUICtrl::DeclareListeners(Listeners& on) {
    HeldUICtrl::DeclareListeners(on);
    on.Id<&UpdataUICtrl::OnShowNeed>(UICtrlMsg::UpdateUI_ShowNeed);
    on.Id<&UpdataUICtrl::OnShowMust>(UICtrlMsg::UpdateUI_ShowMust);
}
