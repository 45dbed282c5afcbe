/*
 * Creates the page root under a given canvas, opens pages beneath it and destroys them all on
 * request. InitRwRootUI must have succeeded before OpenPrefab, which otherwise logs an error and
 * returns null. The root itself stays when the pages are closed, so new ones can be opened
 * straight away.
 */
#include "rewards/ctrl/RwUIToolCtrl.h"

#include <exception>
#include <utility>

#include "channel/ChannelMgr.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/msg/AppMsg.h"
#include "framework/msg/UICtrlMsg.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Resources.h"
#include "rewards/page/BasePage.h"
#include "rewards/page/RwPrefabPathConst.h"
#include "services/engine/GameObjectExtend.h"

void RwUIToolCtrl::OnInit() {
    s_instance = this;
}

void RwUIToolCtrl::OnDispose() {
    // Leaves the pointer alone if another controller has registered since.
    if (s_instance == this)
        s_instance = nullptr;
}

void RwUIToolCtrl::DeclareListeners(Listeners& on) {
    on.Id<&RwUIToolCtrl::OnSceneSwitch>(AppMsg::Scene_Switch);
    on.Id<&RwUIToolCtrl::OnUpdateUI_CloseAllRwPage>(UICtrlMsg::UpdateUI_CloseAllRwPage);
}

void RwUIToolCtrl::InitRwRootUI(engine::GameObject* canvas) {
    if (!engine::IsAlive(canvas))
        return;
    const auto original = engine::Resources::LoadTemplate(RwPrefabPathConst::RwPrefabCommonRwRootUI);
    if (!original)
        return;
    rwCanvas = engine::Instantiate(*original, canvas->transform(), false);
}

engine::GameObject* RwUIToolCtrl::OpenPrefab(const std::string& path, std::function<void()> closeCallback) {
    if (path.empty()) {
        LogUtil::LogError("prefabPath is empty");
        return nullptr;
    }
    // Read through the reference each time, because the root may have been destroyed since it was
    // made.
    engine::GameObject* root = rwCanvas.Get();
    if (!root) {
        LogUtil::LogError("rw Canvas not init, please init rw Canvas");
        return nullptr;
    }
    const auto original = engine::Resources::LoadTemplate(path);
    if (!original) {
        LogUtil::LogError("prefab load fail " + path);
        return nullptr;
    }
    engine::GameObject* page = engine::Instantiate(*original, root->transform(), false);
    // A page without a BasePage is still returned, but its close callback is dropped and will not
    // run.
    if (BasePage* base = page->GetComponent<BasePage>())
        base->SetPageCloseAction(std::move(closeCallback));
    return page;
}

void RwUIToolCtrl::OnUpdateUI_CloseAllRwPage(const std::any&) {
    engine::GameObject* root = rwCanvas.Get();
    if (!root)
        return;
    try {
        // Cleared even when no page is open, and before the pages are destroyed.
        BasePage::bottomBannerAdShowStatuses().clear();
        // The banner is hidden only if there were pages to close.
        if (root->transform()->childCount() > 0) {
            GameObjectExtend::DestroyAllChild(root);
            ChannelMgr::HideRWBanner();
        }
    } catch (const std::exception&) {
        // Closing every page is best effort: a page that fails to close stays, as it did.
    }
}
