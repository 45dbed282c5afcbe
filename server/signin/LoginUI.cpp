/*
 * Sets up the sign-in window and routes its clicks: the two sign-in buttons call the current
 * channel, and the close button asks the controller to close. Handlers are attached only to
 * buttons already found, so OnBind has to run before OnOpenBefore.
 */
#include "server/signin/LoginUI.h"

#include "channel/BaseChannel.h"
#include "channel/Channel.h"
#include "server/signin/LoginUICtrl.h"

void LoginUI::Construct() {
    uiName = "LoginUI";
    ctrl = dynamic_cast<LoginUICtrl*>(baseUICtrl);
}

void LoginUI::SetUIInfo(UIInfo& info) {
    info.packageName = "CS603_gameWindows";
    info.assetName = "com_login";
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
    info.isClosetWorldRaycast = true;
    info.isNeedUIAnimation = true;
}

void LoginUI::OnBind() {
    ui = dynamic_cast<UI::CS603_gameWindows::com_login*>(baseUI.get());
}

void LoginUI::OnOpenBefore(const std::any&) {
    if (btn_facebookLogin) {
        btn_facebookLogin->onClick.Add([](toolkit::EventContext&) {
            // Looked up at click time, so the channel may be set after the window opens; without
            // one the click does nothing.
            if (Channel::Current)
                Channel::Current->facebookLogin();
        });
    }
    if (btn_googleLogin) {
        btn_googleLogin->onClick.Add([](toolkit::EventContext&) {
            if (Channel::Current)
                Channel::Current->googleLogin();
        });
    }
    if (ui && ui->btn_close) {
        ui->btn_close->onClick.Add([owner = ctrl](toolkit::EventContext&) {
            if (owner)
                owner->CloseUI({});
        });
    }
}

void LoginUIRealize::OnBind() {
    // The base call comes first because it fills ui, which is read below.
    LoginUI::OnBind();
    if (ui) {
        btn_facebookLogin = ui->btn_facebookLogin;
        btn_googleLogin = ui->btn_googleLogin;
    }
}
