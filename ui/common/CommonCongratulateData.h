#pragma once
// The open argument of the congratulation window.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "ui/control/BtnData.h"

class CommonCongratulationUICtrl;

class CommonCongratulateData {
public:
    using Btn = std::shared_ptr<BtnData<CommonCongratulationUICtrl>>;

    static inline std::string DefaultRewardUrl = "ui://A000_common/icon_box_c";
    static inline std::string DefaultTitle = "Congratulation";

    std::string rewardUrl = DefaultRewardUrl;
    std::string rewardNumber;
    std::string iconUrl;
    engine::Color textColor{1, 1, 0, 1};
    std::string title = DefaultTitle;
    std::string sfxName = "prize_popup";
    std::function<void(CommonCongratulationUICtrl&)> openCb;
    Btn firstBtnData;
    Btn secondBtnData;
    Btn closeBtnData;

    // Drops the action buttons and the open callback; the close button stays.
    void ClearCb() {
        firstBtnData = nullptr;
        secondBtnData = nullptr;
        openCb = nullptr;
    }
};
