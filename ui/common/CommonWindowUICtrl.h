#pragma once
// The controller of the common dialog. It remembers the dialog shown, on which every close request acts. A
// request that arrives while a dialog is shown waits in a first-in first-out queue and opens as soon as the
// shown dialog closes, so every dialog shown is closed by its own buttons.
#include <any>
#include <deque>
#include <memory>

#include "ui/common/CommonWindowUI.h"
#include "ui/window/HeldUICtrl.h"

class CommonWindowUICtrl
    : public HeldUICtrl<CommonWindowUI, UICtrlMsg::RW_CommonWindowUI_Open, UICtrlMsg::RW_CommonWindowUI_Close> {
public:
    void OpenUI(const std::any& args) override;
    void CloseUI(const std::any& args) override;
    void OnDispose() override { pending.clear(); }
    void OnS2CXXXResp(const std::any&) {}

    size_t PendingCount() const { return pending.size(); }

private:
    // The layer a waiting request was built for, kept with it, as each builder sets the layer just before
    // sending.
    struct Request {
        std::any args;
        UILayerType layer;
    };
    void Show(const Request& request);
    std::deque<Request> pending;
};
