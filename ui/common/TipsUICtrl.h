#pragma once
// The controller of the toast: one toast at a time; a request while one shows is dropped.
#include <any>
#include <memory>

#include "ui/common/TipsUI.h"
#include "ui/window/BaseUICtrl.h"

class TipsUICtrl : public BaseUICtrl {
public:
    // The UI-controller dispatcher, once the controller has initialised; none until then.
    static inline UICtrlDispatcher* tipsUiCtrlDispatcher = nullptr;

    std::shared_ptr<TipsUIRealize> ui;

    void OpenUI(const std::any& args) override { OpenHeldUI<TipsUIRealize>(ui, args); }
    void CloseUI(const std::any&) override { CloseHeldUI(ui); }
    void OnInit() override { tipsUiCtrlDispatcher = uiCtrlDispatcher; }
    void OnDispose() override {}
    void AddListener() override;
    void RemoveListener() override;
    void AddServerListener() override {}
    void RemoveServerListener() override {}
};
