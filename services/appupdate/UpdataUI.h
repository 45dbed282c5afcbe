#pragma once
// The application update window: an update button that hands the offer to the native side on every press, and
// a close button shown by the open argument's close flag.
#include <any>

#include "UI/CS603_gameWindows.h"
#include "ui/window/BaseUI.h"

class UpdataUICtrl;

class UpdataUI : public BaseUI {
public:
    UpdataUICtrl* ctrl = nullptr;
    UI::CS603_gameWindows::com_gameUpdate* ui = nullptr;

    void OnClickUpdate(toolkit::EventContext& context);
    void OnClickClose(toolkit::EventContext& context);

protected:
    // Sets uiName and takes the owning controller.
    void Construct() override;
    void SetUIInfo(UIInfo& info) override;
    void OnInit() override {}
    void OnBind() override;
    void OnOpenBefore(const std::any& args) override;
    void OnOpen(const std::any& args) override;
    void OnClose() override {}
    void OnHide() override {}
    void OnDisplay(const std::any&) override {}
    void AddListener() override {}
    void RemoveListener() override {}

private:
    // Attaches each button's handler, at most once however often it runs.
    void AddClickHandlers();
};
