/*
 * Shows the support e-mail address and phone number from the settings on the contact window's
 * buttons and binds their clicks. The controller is taken in Construct and the view at binding,
 * both before OnOpenBefore uses them.
 */
#include "rewards/contact/ContactUsUI.h"

#include <string>

#include "channel/ChannelMgr.h"
#include "framework/settings/Settings.h"
#include "rewards/contact/ContactUsUICtrl.h"

namespace {

void CopyOnClick(toolkit::GButton* button, const std::string& phone) {
    if (!button)
        return;
    button->SetTitle(phone);
    // The number is captured by value, as the handler outlives the caller's string.
    button->onClick.Add([phone](toolkit::EventContext&) { ChannelMgr::Instance().RWCopy(phone); });
}

}  // namespace

void ContactUsUI::Construct() {
    uiName = "ContactUsUI";
    // Null if the controller is of another type; the close handler checks for that.
    ctrl = dynamic_cast<ContactUsUICtrl*>(baseUICtrl);
}

void ContactUsUI::SetUIInfo(UIInfo& info) {
    info.packageName = "RW307_contactUs";
    info.assetName = "com_contactUs";
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
    info.isNeedUIAnimation = true;
    info.isClosetWorldRaycast = true;
}

void ContactUsUI::OnOpenBefore(const std::any&) {
    // The view is null when the bound component has another type.
    if (!ui)
        return;
    const std::string email = Settings::Current().Get("SupportEmail");
    const std::string phone = Settings::Current().Get("SupportPhone");
    if (ui->btn_email) {
        ui->btn_email->SetTitle(email);
        ui->btn_email->onClick.Add(
            [email](toolkit::EventContext&) { ChannelMgr::Instance().RWContactUs(std::string(), email); });
    }
    CopyOnClick(ui->btn_line, phone);
    CopyOnClick(ui->btn_whatsApp, phone);
    if (ui->btn_close) {
        ui->btn_close->onClick.Add([owner = ctrl](toolkit::EventContext&) {
            if (owner)
                owner->CloseUI({});
        });
    }
}
