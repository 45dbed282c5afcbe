#pragma once
// The controller of the invite-code watermark, opened and closed by the profile page's controller.
#include <any>
#include <memory>

#include "debug/WaterMaskUI.h"
#include "ui/window/BaseUICtrl.h"

class WaterMaskUICtrl : public BaseUICtrl {
public:
    std::shared_ptr<WaterMaskUI> ui;

    void OpenUI(const std::any& args) override { OpenHeldUI<WaterMaskUI>(ui, args); }
    void CloseUI(const std::any&) override { CloseHeldUI(ui); }
    void OnInit() override {}
    void OnDispose() override {}
    void AddListener() override;
    void RemoveListener() override;
    void AddServerListener() override {}
    void RemoveServerListener() override {}
};
