#include "rewards/exit/ExitToRetainUICtrl.h"

#include "framework/module/ModuleMgr.h"
#include "server/common/CommonGlobal.h"
#include "server/preferences/PreferencesMgr.h"

namespace {
using OnEvent = UICtrlDispatcher::OnEvent;
}

void ExitToRetainUICtrl::OnInit() {
    model = ModuleMgr::Instance().GetModel<ExitToRetainModel>("ExitToRetainModel");
}

void ExitToRetainUICtrl::OpenUI(const std::any& args) {
    if (ui && !ui->IsDestroyed() && !ui->isClose)
        return;
    OpenHeldUI<ExitToRetainUI>(ui, args);
    if (!ui || ui->isClose)
        return;
    if (CommonGlobal::Instance().GiftSwitch() && model)
        ui->ShowRisk(model->CoinToDollar(PreferencesMgr::Instance().credit));
    else
        ui->ShowWithoutRisk();
}

void ExitToRetainUICtrl::AddListener() {
    ctrlDispatcher->AddListener(CtrlMsg::RW_TryQuitApp,
                                CtrlDispatcher::OnEvent::Bind<&ExitToRetainUICtrl::OpenUI>(this));
    uiCtrlDispatcher->AddListener(UICtrlMsg::RW_ExitToRetainUI_Open, OnEvent::Bind<&ExitToRetainUICtrl::OpenUI>(this));
    uiCtrlDispatcher->AddListener(UICtrlMsg::RW_ExitToRetainUI_Close,
                                  OnEvent::Bind<&ExitToRetainUICtrl::CloseUI>(this));
}

void ExitToRetainUICtrl::RemoveListener() {
    ctrlDispatcher->RemoveListener(CtrlMsg::RW_TryQuitApp,
                                   CtrlDispatcher::OnEvent::Bind<&ExitToRetainUICtrl::OpenUI>(this));
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::RW_ExitToRetainUI_Open,
                                     OnEvent::Bind<&ExitToRetainUICtrl::OpenUI>(this));
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::RW_ExitToRetainUI_Close,
                                     OnEvent::Bind<&ExitToRetainUICtrl::CloseUI>(this));
}
