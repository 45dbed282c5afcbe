#pragma once
// The controller of one held window opened and closed by two UI-controller ids: a controller states its window
// class and the two ids, and nothing else unless its window needs more.
//
//   class TipsUICtrl : public HeldUICtrl<TipsUIRealize, UICtrlMsg::C_OpenTipsUI, UICtrlMsg::C_CloseTipsUI> {};
//
// OpenUI makes a Window and opens it unless one is held; CloseUI closes the held window while it is open and
// forgets it (BaseUICtrl's OpenHeldUI and CloseHeldUI). A controller that hears more ids adds them to the two:
//
//   void GameLoadingUICtrl::DeclareListeners(Listeners& on) {
//       HeldUICtrl::DeclareListeners(on);
//       on.Id<&GameLoadingUICtrl::OpenUI>(AppMsg::UI_DisplayWaitTimeUI);
//       on.Id<&GameLoadingUICtrl::CloseUI>(AppMsg::UI_HideWaitUI);
//   }
//
// and one whose window opens or closes by other rules overrides OpenUI or CloseUI; the two ids still reach it.
#include <any>
#include <memory>

#include "framework/msg/UICtrlMsg.h"
#include "ui/window/BaseUICtrl.h"

template <typename Window, UICtrlMsgId OpenId, UICtrlMsgId CloseId>
class HeldUICtrl : public BaseUICtrl {
public:
    // The window while one is held.
    std::shared_ptr<Window> ui;

    void OpenUI(const std::any& args) override { OpenHeldUI<Window>(ui, args); }
    void CloseUI(const std::any&) override { CloseHeldUI(ui); }

protected:
    // A window is held and open (not yet closed, nor destroyed by a close-all walk).
    bool IsOpen() const { return ui && !ui->IsDestroyed() && !ui->isClose; }

    void DeclareListeners(Listeners& on) override {
        on.Id<&HeldUICtrl::OpenUI>(OpenId);
        on.Id<&HeldUICtrl::CloseUI>(CloseId);
    }
};
