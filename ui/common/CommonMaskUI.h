#pragma once
// A full-screen button without a click handler that swallows every tap reaching its layer, with the world
// raycaster off while it is open. Its layer is UILayer as it stands when the mask object is made.
#include <any>

#include "UI/RW507_commonMask.h"
#include "ui/window/BaseUI.h"

class CommonMaskUICtrl;

class CommonMaskUI : public BaseUI {
public:
    // Layer of the next mask made; never reset by the program.
    static inline UILayerType UILayer = UILayerType::Top;

    CommonMaskUICtrl* ctrl = nullptr;
    UI::RW507_commonMask::btn_mask* ui = nullptr;

protected:
    // Sets uiName and takes the owning controller.
    void Construct() override;
    void SetUIInfo(UIInfo& info) override;
    void OnInit() override {}
    void OnBind() override { ui = dynamic_cast<UI::RW507_commonMask::btn_mask*>(baseUI.get()); }
    void OnOpenBefore(const std::any&) override {}
    void OnOpen(const std::any&) override {}
    void OnClose() override {}
    void OnHide() override {}
    void OnDisplay(const std::any&) override {}
    void AddListener() override {}
    void RemoveListener() override {}
};
