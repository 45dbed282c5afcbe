/*
 * Connects the toolkit's privacy window to its controller: Construct finds the typed controller
 * and model, and OnBind uses them for the button handlers. Both agree and not-now ask the
 * controller to close, but agree records the consent first.
 */
#include "rewards/privacy/PrivacyNoticeUI.h"

#include "rewards/privacy/PrivacyNoticeUICtrl.h"
#include "server/preferences/PreferencesMgr.h"

void PrivacyNoticeUI::Construct() {
    uiName = "PrivacyNoticeUI";
    // The cast gives null for another controller type; model then stays empty and the handlers
    // skip their close call.
    ctrl = dynamic_cast<PrivacyNoticeUICtrl*>(baseUICtrl);
    if (ctrl)
        model = ctrl->model;
}

void PrivacyNoticeUI::SetUIInfo(UIInfo& info) {
    info.packageName = "RW308_privacyNotice";
    info.assetName = "com_privacyNotice";
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
    info.isNeedUIAnimation = true;
    info.isClosetWorldRaycast = true;
}

void PrivacyNoticeUI::OnBind() {
    ui = dynamic_cast<UI::RW308_privacyNotice::com_privacyNotice*>(baseUI.get());
    if (ctrl)
        ctrl->CloseUI({});
    if (!ui)
        return;
    if (ui->btn_notNow) {
        // Copies the controller pointer instead of capturing the window, so the controller must
        // outlive this listener.
        ui->btn_notNow->onClick.Add([owner = ctrl](toolkit::EventContext&) {
            if (owner)
                owner->CloseUI({});
        });
        if (ui->btn_notNow->image)
            ui->btn_notNow->image->SetVisible(false);
    }
    if (ui->btn_agree) {
        ui->btn_agree->onClick.Add([owner = ctrl](toolkit::EventContext&) {
            PreferencesMgr::Instance().SetIsAgreePrivacy(true);
            if (owner)
                owner->CloseUI({});
        });
        if (ui->btn_agree->image)
            ui->btn_agree->image->SetVisible(false);
    }
}
