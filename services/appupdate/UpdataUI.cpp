/*
 * Connects the update window's buttons to its controller. Construct finds the controller, OnBind
 * finds the view and attaches the handlers, and OnOpen sets the close button from the open
 * argument. Presses are passed on to the controller, which holds the offer.
 */
#include "services/appupdate/UpdataUI.h"

#include <cstdint>

#include "services/appupdate/UpdataUICtrl.h"

namespace {
using Handler = toolkit::EventListener::Handler;
}

void UpdataUI::Construct() {
    uiName = "UpdataUI";
    ctrl = dynamic_cast<UpdataUICtrl*>(baseUICtrl);
}

void UpdataUI::SetUIInfo(UIInfo& info) {
    info.packageName = "CS603_gameWindows";
    info.assetName = "com_gameUpdate";
    info.layerType = UILayerType::System;
    info.isNeedUIMask = true;
    info.isClosetWorldRaycast = true;
}

void UpdataUI::OnBind() {
    // Null when the base view is of another type; the methods that use it test for that.
    ui = dynamic_cast<UI::CS603_gameWindows::com_gameUpdate*>(baseUI.get());
    AddClickHandlers();
}

void UpdataUI::AddClickHandlers() {
    if (!ui)
        return;
    if (ui->btn_update) {
        // Removing first keeps one handler per button, since both OnBind and OnOpenBefore come
        // through here.
        ui->btn_update->onClick.Remove(Handler::Bind<&UpdataUI::OnClickUpdate>(this));
        ui->btn_update->onClick.Add(Handler::Bind<&UpdataUI::OnClickUpdate>(this));
    }
    if (ui->btn_close) {
        ui->btn_close->onClick.Remove(Handler::Bind<&UpdataUI::OnClickClose>(this));
        ui->btn_close->onClick.Add(Handler::Bind<&UpdataUI::OnClickClose>(this));
    }
}

void UpdataUI::OnOpenBefore(const std::any&) {
    AddClickHandlers();
}

void UpdataUI::OnOpen(const std::any& args) {
    // An open without a flag (10106 from elsewhere) leaves the player a way out.
    const auto* flag = std::any_cast<int32_t>(&args);
    // Only a stored int32_t counts as a flag; a bool in the std::any would read as no flag and
    // show the button.
    if (ui && ui->btn_close)
        ui->btn_close->SetVisible(!flag || *flag != 0);
}

void UpdataUI::OnClickUpdate(toolkit::EventContext&) {
    if (ctrl)
        ctrl->OnGameUpdata();
}

void UpdataUI::OnClickClose(toolkit::EventContext&) {
    if (ctrl)
        ctrl->CloseUI({});
}
