#pragma once
// The loading bar's controller. Its listeners live from registration to disposal, so they work whether or not
// the window is open: open and close (UI-controller 10152 / 10153, application 200 / 201), progress (203), the
// configuration error toast (103), and the settings-download watch: each settings request (1108) re-arms a 5 s
// one-shot on the global simple timer that asks for the reconnect window (10104); a login success (controller 1
// or 4) cancels it.
#include <any>
#include <memory>

#include "ui/loading/LoadingUIRealize.h"
#include "ui/window/HeldUICtrl.h"

class LoadingUICtrl : public HeldUICtrl<LoadingUIRealize, UICtrlMsg::Ctrl_LoadingOpen, UICtrlMsg::Ctrl_LoadingClose> {
public:
    static constexpr float DownTimeSeconds = 5.0f;

    void SetLoadingValue(const std::any& args);
    void SetConfigInitFailed(const std::any& args);
    void AddDownTimeEvent(const std::any& args);
    void RemoveDownTimeEvent(const std::any& args);
    void OpenReconnectUI();

    // The settings-download watch ends with the controller.
    void OnDispose() override { RemoveDownTimeEvent({}); }

protected:
    void DeclareListeners(Listeners& on) override;
};
