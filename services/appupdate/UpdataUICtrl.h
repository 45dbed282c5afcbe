#pragma once
// The controller of the application update window. An optional offer (1) opens it with a close button, a
// compulsory one (2) without; 10106 and 10107 open and close it. The held offer is replaced by every request,
// also while the window is open, which then stays as it is.
#include <any>
#include <memory>

#include "services/appupdate/UpdataUI.h"
#include "services/appupdate/UpdateUIData.h"
#include "ui/window/HeldUICtrl.h"

class UpdataUICtrl : public HeldUICtrl<UpdataUI, UICtrlMsg::C_OpenUpdataUI, UICtrlMsg::C_CloseUpdateUI> {
public:
    // None until the first request, and after an optional request of another kind.
    std::shared_ptr<UpdateUIData> uIData;

    void OnShowNeed(const std::any& args);
    void OnShowMust(const std::any& args);
    // The open argument is the close flag (an int32_t): the close button shows unless it is 0.
    void OpenUI(const std::any& args) override;
    // Runs the held cancel action (once: it is dropped as it runs), then closes the window.
    void CloseUI(const std::any& args) override;
    // Hands the held offer to the native side as compact JSON; the window stays open.
    void OnGameUpdata();

protected:
    void DeclareListeners(Listeners& on) override;
};
