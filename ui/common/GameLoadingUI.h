#pragma once
// The wait spinner: a masked cover on the System layer whose spinner shows after 0.5 s of game time; the
// window closes itself 5 s after that. Both steps are cancelled when the window closes.
#include <any>

#include "UI/CS603_gameWindows.h"
#include "framework/timer/SimpleTimer.h"
#include "ui/window/BaseUI.h"

class GameLoadingUICtrl;

class GameLoadingUI : public BaseUI {
public:
    static constexpr float SpinnerDelay = 0.5f;
    static constexpr float GiveUpTime = 5.0f;

    GameLoadingUICtrl* ctrl = nullptr;
    UI::CS603_gameWindows::com_gameLoading* ui = nullptr;

    void ShowLoadingEvent();
    void OnCloseEvent();

protected:
    // Sets uiName and takes the owning controller.
    void Construct() override;
    void SetUIInfo(UIInfo& info) override;
    void OnInit() override {}
    void OnBind() override;
    void OnOpenBefore(const std::any& args) override;
    void OnOpen(const std::any& args) override;
    void OnClose() override;
    void OnHide() override {}
    void OnDisplay(const std::any&) override {}
    void AddListener() override {}
    void RemoveListener() override {}
};
