#pragma once
// The invite-code watermark over the profile page, on the top (System) layer: the player's invite code, shown
// with the prefix "TestServer_" only when the Android side reports a debug build; in a release build the window
// opens and closes the same way with its text hidden.
#include <any>

#include "UI/CS603_gameWindows.h"
#include "ui/window/BaseUI.h"

class WaterMaskUICtrl;

class WaterMaskUI : public BaseUI {
public:
    WaterMaskUICtrl* ctrl = nullptr;
    UI::CS603_gameWindows::com_waterMask* ui = nullptr;

    // The invite code into text_code, prefixed and shown on a debug channel, hidden otherwise.
    void SetCode();

protected:
    // Sets uiName and takes the owning controller.
    void Construct() override;
    void SetUIInfo(UIInfo& info) override;
    void OnInit() override {}
    void OnBind() override { ui = dynamic_cast<UI::CS603_gameWindows::com_waterMask*>(baseUI.get()); }
    void OnOpenBefore(const std::any&) override {}
    void OnOpen(const std::any&) override { SetCode(); }
    void OnClose() override {}
    void OnHide() override {}
    void OnDisplay(const std::any&) override {}
    void AddListener() override {}
    void RemoveListener() override {}
};
