#pragma once
// The controller of the common mask: one mask, no counting; the first close request removes it.
#include <any>
#include <memory>

#include "ui/common/CommonMaskUI.h"
#include "ui/window/BaseUICtrl.h"

class CommonMaskUICtrl : public BaseUICtrl {
public:
    std::shared_ptr<CommonMaskUI> ui;

    void OpenUI(const std::any& args) override { OpenHeldUI<CommonMaskUI>(ui, args); }
    void CloseUI(const std::any&) override { CloseHeldUI(ui); }
    void OnInit() override {}
    void OnDispose() override {}
    void AddListener() override;
    void RemoveListener() override;
    void AddServerListener() override {}
    void RemoveServerListener() override {}
};
