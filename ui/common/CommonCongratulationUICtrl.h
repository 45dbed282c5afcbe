#pragma once
// The controller of the congratulation window. A reward announced while a window is shown waits in a
// first-in first-out queue and opens when the shown window closes, so no reward (and no flow finished from
// its buttons) is lost. After each open the reward picture's root position goes to
// RewardConst::CongratulationChestPos.
#include <any>
#include <deque>
#include <memory>

#include "ui/common/CommonCongratulationUI.h"
#include "ui/window/HeldUICtrl.h"

class CommonCongratulationUICtrl : public HeldUICtrl<CommonCongratulationUIRealize, UICtrlMsg::CongratulationUI_Open,
                                                     UICtrlMsg::CongratulationUI_Close> {
public:
    void OpenUI(const std::any& args) override;
    void CloseUI(const std::any& args) override;
    void OnDispose() override { pending.clear(); }

    size_t PendingCount() const { return pending.size(); }

private:
    void Show(const std::any& args);
    std::deque<std::any> pending;
};
