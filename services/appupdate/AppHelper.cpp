/*
 * Turns static calls into dispatcher messages, so callers need not know the window controllers.
 * The update calls only pack their arguments, while the reconnect call also checks the login and
 * connection state and may start a login.
 */
#include "services/appupdate/AppHelper.h"

#include <any>

#include "framework/app/AppGlobal.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "server/WSNetMgr.h"
#include "server/login/LoginCtrl.h"
#include "services/appupdate/UpdateUIData.h"

void AppHelper::ShowNeedUpdateUI(const std::shared_ptr<::Update>& update, const std::function<void()>& cancelFunc) {
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::UpdateUI_ShowNeed,
                                          std::make_shared<UpdateUIData>(update, cancelFunc));
}

void AppHelper::ShowMustUpdateUI(const std::shared_ptr<::Update>& update) {
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::UpdateUI_ShowMust, update);
}

void AppHelper::ShowReconnectUI() {
    // Set before the login check, so it also holds for a logged-in player.
    AppGlobal::IsShowDisconnectionTips = true;
    if (AppGlobal::IsLoginSucceed)
        return;
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::C_OpenReconnectUI);
    // A live connection needs the window only, not another login or the spinner.
    if (WSNetMgr::HasInstance() && WSNetMgr::Instance().isConnected)
        return;
    if (LoginCtrl* login = LoginCtrl::Instance(); login && !login->isDelayLogin)
        login->ConnectLogin();
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::GameLoadingUI_Open);
}
