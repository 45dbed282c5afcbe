// The answer to the application's affirm request while the update chain runs: the common dialog on the System
// layer, above the loading bar, with the affirm and cancel labels as its two buttons and no close button.
#include <memory>

#include "framework/app/AffirmActionClass.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/log/LogUtil.h"
#include "services/hotupdate/VersionUpdateMgr.h"
#include "ui/common/CommonWindowData.h"
#include "ui/common/CommonWindowUI.h"
#include "ui/common/CommonWindowUICtrl.h"

// The listening flag makes repeated calls harmless: a second start adds no second handler, and
// OnDestroy may follow StopChain without removing twice.
void VersionUpdateMgr::ListenAffirm(bool on) {
    if (on == listening)
        return;
    listening = on;
    const auto handler = AppDispatcher::OnEvent::Bind<&VersionUpdateMgr::OnShowAffirmUI>(this);
    if (on)
        AppDispatcher::Instance().AddListener(AppMsg::UI_ShowAffirmUI, handler);
    else
        AppDispatcher::Instance().RemoveListener(AppMsg::UI_ShowAffirmUI, handler);
}

void VersionUpdateMgr::OnShowAffirmUI(const std::any& payload) {
    // The pointer form of any_cast gives null for another type instead of throwing; the second
    // test catches a shared pointer that holds nothing.
    const auto* held = std::any_cast<std::shared_ptr<AffirmActionClass>>(&payload);
    if (!held || !*held) {
        LogUtil::LogError("[VersionUpdateMgr]The affirm request carries no affirm data");
        return;
    }
    const std::shared_ptr<AffirmActionClass> affirm = *held;
    using Button = BtnData<CommonWindowUICtrl>;
    auto data = std::make_shared<CommonWindowData>();
    data->content = affirm->contentInfo;
    data->isShowClose = false;
    // The lambda shares ownership of the affirm data, which must last until a button is pressed.
    // The window closes first, so a dialog opened by the callback is not the one being closed.
    data->positiveBtnData = std::make_shared<Button>(affirm->affirmInfo, [affirm](CommonWindowUICtrl& ctrl) {
        ctrl.CloseUI({});
        if (affirm->affirmFunc)
            affirm->affirmFunc();
    });
    data->negativeBtnData = std::make_shared<Button>(affirm->cancelInfo, [affirm](CommonWindowUICtrl& ctrl) {
        ctrl.CloseUI({});
        if (affirm->cancelFunc)
            affirm->cancelFunc();
    });
    // Layer is shared by all common windows, so it is raised only for this dispatch and then put
    // back; the open handler has to read it before Dispatch returns.
    const UILayerType layer = CommonWindowUI::Layer;
    CommonWindowUI::Layer = UILayerType::System;
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::RW_CommonWindowUI_Open, std::any(data));
    CommonWindowUI::Layer = layer;
}
