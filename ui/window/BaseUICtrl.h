#pragma once
// The base of the window controllers: a controller that also talks through the UI-controller dispatcher and
// opens and closes its one window. Each controller adds OpenUI and CloseUI as the listeners of its window's
// open and close ids in AddListener and removes them in RemoveListener.
#include <any>

#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/module/BaseCtrl.h"

class BaseUICtrl : public BaseCtrl {
public:
    UICtrlDispatcher* uiCtrlDispatcher = nullptr;

    // The controller's dispatchers, then the UI-controller dispatcher.
    void Assignment() override;
    virtual void OpenUI(const std::any& args) = 0;
    virtual void CloseUI(const std::any& args) = 0;

protected:
    BaseUICtrl() = default;
};
