#pragma once
// The controller of the sign-in window: opened by C_OpenLoginUI, closed by C_CloseLoginUI and by a completed
// account binding.
#include <any>
#include <memory>

#include "server/signin/LoginUI.h"
#include "ui/window/BaseUICtrl.h"

class LoginUICtrl : public BaseUICtrl {
public:
    std::shared_ptr<LoginUI> ui;

    void OpenUI(const std::any& args) override { OpenHeldUI<LoginUIRealize>(ui, args); }
    void CloseUI(const std::any&) override { CloseHeldUI(ui); }
    void OnInit() override {}
    void OnDispose() override {}
    void AddListener() override;
    void RemoveListener() override;
    void AddServerListener() override {}
    void RemoveServerListener() override {}
};
