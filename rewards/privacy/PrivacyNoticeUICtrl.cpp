/*
 * Ties the privacy notice to the game's messages: game start runs the presentation step, guarded
 * by a stored preference, and two window messages map to opening and closing.
 */
#include "rewards/privacy/PrivacyNoticeUICtrl.h"

#include "framework/module/ModuleMgr.h"
#include "server/preferences/PreferencesMgr.h"

void PrivacyNoticeUICtrl::OnInit() {
    model = ModuleMgr::Instance().GetModel<PrivacyNoticeModel>("PrivacyNoticeModel");
}

void PrivacyNoticeUICtrl::DeclareListeners(Listeners& on) {
    on.Id<&PrivacyNoticeUICtrl::OnStartStart>(CtrlMsg::Game_Start);
    on.Id<&PrivacyNoticeUICtrl::OpenUI>(UICtrlMsg::PrivacyNoticeUI_Open);
    on.Id<&PrivacyNoticeUICtrl::CloseUI>(UICtrlMsg::PrivacyNoticeUI_Close);
}

void PrivacyNoticeUICtrl::OnStartStart(const std::any&) {
    PreferencesMgr& preferences = PreferencesMgr::Instance();
    // Once the flag is stored, later game starts return here, so the step runs once per stored
    // preference.
    if (preferences.IsPopPrivacy())
        return;
    OpenUI({});
    preferences.SetIsPopPrivacy(true);
}
