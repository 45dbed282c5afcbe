#pragma once
// The loading bar's controller. Its listeners live from registration to disposal, so they work whether or not
// the window is open: open and close (UI-controller 10152 / 10153, application 200 / 201), progress (203), the
// configuration error toast (103), and the settings-download watch: each settings request (1108) re-arms a 5 s
// one-shot on the global simple timer that asks for the reconnect window (10104); a login success (controller 1
// or 4) cancels it.
#include <any>
#include <memory>

#include "ui/loading/LoadingUIRealize.h"
#include "ui/window/BaseUICtrl.h"

class LoadingUICtrl : public BaseUICtrl {
public:
    static constexpr float DownTimeSeconds = 5.0f;

    std::shared_ptr<LoadingUIRealize> ui;

    void OpenUI(const std::any& args) override;
    void CloseUI(const std::any& args) override;
    void SetLoadingValue(const std::any& args);
    void SetConfigInitFailed(const std::any& args);
    void AddDownTimeEvent(const std::any& args);
    void RemoveDownTimeEvent(const std::any& args);
    void OpenReconnectUI();

    void OnInit() override {}
    void OnDispose() override {}
    void AddListener() override;
    void RemoveListener() override;
    void AddServerListener() override {}
    void RemoveServerListener() override {}
};
