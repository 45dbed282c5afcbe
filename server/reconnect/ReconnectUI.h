#pragma once
// The retry window: on the System layer over a mask, it follows the connection state every frame ("Status :"
// and the state's name), counts down a server-ordered wait ("Please wait {0}s...") and offers a retry button.
// A shown state that lasts 5 s is reported to analytics as "network_error"; an update prompt (states 12 and
// 13) closes the window.
#include <any>
#include <cstdint>

#include "UI/CS603_gameWindows.h"
#include "server/WSNetState.h"
#include "ui/window/BaseUI.h"

class ReconnectUICtrl;

class ReconnectUI : public BaseUI {
public:
    static constexpr float ErrorReportDelay = 5.0f;

    ReconnectUICtrl* ctrl = nullptr;
    WSNetState wSNetState = WSNetState::None;
    UI::CS603_gameWindows::com_retry* ui = nullptr;
    // Seconds left of a wait; 0 when none.
    float time = 0;

    void Update() override;
    void ShowState(WSNetState state);
    void StartCountDown(int32_t seconds);
    void HideCountDown();
    // The analytics event of a state that did not change for ErrorReportDelay.
    void ReportError();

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

private:
    void OnRetryClick(toolkit::EventContext& context);
};
