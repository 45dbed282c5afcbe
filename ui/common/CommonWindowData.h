#pragma once
// The open argument of the common dialog, read once when the dialog opens.
#include <functional>
#include <memory>
#include <string>

#include "ui/control/BtnData.h"

class CommonWindowUICtrl;

class CommonWindowData {
public:
    std::string title;
    std::string content;
    bool isShowClose = true;
    std::function<void(CommonWindowUICtrl&)> openCb;
    std::shared_ptr<BtnData<CommonWindowUICtrl>> positiveBtnData;
    // Its presence switches the layout to two buttons.
    std::shared_ptr<BtnData<CommonWindowUICtrl>> negativeBtnData;
};
