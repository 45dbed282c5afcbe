#pragma once
// The controller of the wait spinner, opened and closed from the UI-controller and the application ids.
#include <any>
#include <memory>

#include "ui/common/GameLoadingUI.h"
#include "ui/window/BaseUICtrl.h"

class GameLoadingUICtrl : public BaseUICtrl {
public:
    std::shared_ptr<GameLoadingUI> ui;

    void OpenUI(const std::any& args) override { OpenHeldUI<GameLoadingUI>(ui, args); }
    void CloseUI(const std::any&) override { CloseHeldUI(ui); }
    void OnInit() override {}
    void OnDispose() override {}
    void AddListener() override;
    void RemoveListener() override;
    void AddServerListener() override {}
    void RemoveServerListener() override {}
};
