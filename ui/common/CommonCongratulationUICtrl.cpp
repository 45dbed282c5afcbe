/*
 * Shows rewards one at a time: OpenUI shows or queues its argument, and each CloseUI that really
 * leaves the window closed shows the oldest one queued.
 */
#include "ui/common/CommonCongratulationUICtrl.h"

#include "framework/log/LogUtil.h"
#include "rewards/RewardConst.h"

void CommonCongratulationUICtrl::OpenUI(const std::any& args) {
    if (IsOpen() || !pending.empty()) {
        LogUtil::LogWarning("[CommonCongratulationUICtrl]A reward is shown: the new one waits until it closes");
        // Queued before the CloseUI call below, so order holds: with A waiting and B arriving, A
        // shows and B waits.
        pending.push_back(args);
        if (!IsOpen())
            CloseUI({});  // the window was closed by a close-all walk: the queue moves on
        return;
    }
    Show(args);
}

void CommonCongratulationUICtrl::CloseUI(const std::any&) {
    CloseHeldUI(ui);
    if (IsOpen() || pending.empty())
        return;
    // Taken off the queue before Show, so a call made from inside Show cannot meet the same entry
    // again.
    std::any next = std::move(pending.front());
    pending.pop_front();
    Show(next);
}

void CommonCongratulationUICtrl::Show(const std::any& args) {
    ui.reset();
    OpenHeldUI<CommonCongratulationUIRealize>(ui, args);
    engine::Vector2 pos;
    if (ui && ui->GetChestPos(pos))
        RewardConst::CongratulationChestPos = pos;
}
