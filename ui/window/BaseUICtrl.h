#pragma once
// The base of the window controllers: a controller that also talks through the UI-controller dispatcher and
// opens and closes its one window, with OpenUI and CloseUI as the listeners of the window's open and close ids.
// A window's controller starts from HeldUICtrl (HeldUICtrl.h), which holds the window and declares those two.
//
// The pattern every controller follows is in OpenHeldUI and CloseHeldUI: an open request makes the window when
// none is held (a second request while one is held is dropped with its argument); a close request closes the
// held window while it is open and forgets it. Close buttons and closing masks go through CloseUI too.
#include <any>
#include <memory>

#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/module/BaseCtrl.h"
#include "ui/window/BaseUI.h"

class BaseUICtrl : public BaseCtrl {
public:
    UICtrlDispatcher* uiCtrlDispatcher = nullptr;

    // The controller's dispatchers, then the UI-controller dispatcher.
    void Assignment() override;
    virtual void OpenUI(const std::any& args) = 0;
    virtual void CloseUI(const std::any& args) = 0;

protected:
    BaseUICtrl() = default;

    // Makes a T with this controller and opens it, unless a window is held. A held window that was destroyed
    // without its controller (closed by a close-all walk) counts as none, so the window can open again.
    template <typename T, typename Held>
    void OpenHeldUI(std::shared_ptr<Held>& held, const std::any& args) {
        if (held && !held->IsDestroyed())
            return;
        auto ui = BaseUI::New<T>(this);
        held = ui;
        ui->Open(args);
    }
    // Forgets the held window before closing it, so that listeners of the close may open a new one.
    template <typename Held>
    void CloseHeldUI(std::shared_ptr<Held>& held) {
        if (!held || held->isClose)
            return;
        std::shared_ptr<Held> ui = std::move(held);
        held.reset();
        ui->Close();
    }
};
