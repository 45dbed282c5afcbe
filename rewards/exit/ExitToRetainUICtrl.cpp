/*
 * Turns a quit request into the open window: OpenUI lets the held-window base create it, then
 * picks its page from the gift switch and the model taken in OnInit.
 */
#include "rewards/exit/ExitToRetainUICtrl.h"

#include "framework/module/ModuleMgr.h"
#include "server/common/CommonGlobal.h"
#include "server/preferences/PreferencesMgr.h"

void ExitToRetainUICtrl::OnInit() {
    model = ModuleMgr::Instance().GetModel<ExitToRetainModel>("ExitToRetainModel");
}

void ExitToRetainUICtrl::DeclareListeners(Listeners& on) {
    HeldUICtrl::DeclareListeners(on);
    on.Id<&ExitToRetainUICtrl::OpenUI>(CtrlMsg::RW_TryQuitApp);
}

void ExitToRetainUICtrl::OpenUI(const std::any& args) {
    if (IsOpen())
        return;
    OpenHeldUI<ExitToRetainUI>(ui, args);
    // Opening may leave no window, and ui is used below without a null check.
    if (!IsOpen())
        return;
    if (CommonGlobal::Instance().GiftSwitch() && model)
        ui->ShowRisk(model->CoinToDollar(PreferencesMgr::Instance().credit));
    else
        ui->ShowWithoutRisk();
}
