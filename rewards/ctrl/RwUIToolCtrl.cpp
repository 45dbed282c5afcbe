#include "rewards/ctrl/RwUIToolCtrl.h"

#include <exception>
#include <utility>

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/msg/AppMsg.h"
#include "framework/msg/UICtrlMsg.h"
#include "framework/scene/MainSceneSeams.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Resources.h"
#include "rewards/page/BasePage.h"
#include "rewards/page/RwPrefabPathConst.h"
#include "services/engine/GameObjectExtend.h"

namespace {
using AppEvent = AppDispatcher::OnEvent;
using UIEvent = UICtrlDispatcher::OnEvent;
}  // namespace

void RwUIToolCtrl::OnInit() {
    s_instance = this;
}

void RwUIToolCtrl::OnDispose() {
    if (s_instance == this)
        s_instance = nullptr;
}

// The listened ids, declared once: adding and removing both walk this list.
void RwUIToolCtrl::ForEachListener(bool add) {
    const AppEvent sceneSwitch = AppEvent::Bind<&RwUIToolCtrl::OnSceneSwitch>(this);
    const UIEvent closeAll = UIEvent::Bind<&RwUIToolCtrl::OnUpdateUI_CloseAllRwPage>(this);
    AppDispatcher& app = AppDispatcher::Instance();
    add ? app.AddListener(AppMsg::Scene_Switch, sceneSwitch) : app.RemoveListener(AppMsg::Scene_Switch, sceneSwitch);
    UICtrlDispatcher& ui = UICtrlDispatcher::Instance();
    add ? ui.AddListener(UICtrlMsg::UpdateUI_CloseAllRwPage, closeAll)
        : ui.RemoveListener(UICtrlMsg::UpdateUI_CloseAllRwPage, closeAll);
}

void RwUIToolCtrl::AddListener() {
    ForEachListener(true);
}

void RwUIToolCtrl::RemoveListener() {
    ForEachListener(false);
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
    if (BasePage* base = page->GetComponent<BasePage>())
        base->SetPageCloseAction(std::move(closeCallback));
    return page;
}

void RwUIToolCtrl::OnUpdateUI_CloseAllRwPage(const std::any&) {
    engine::GameObject* root = rwCanvas.Get();
    if (!root)
        return;
    try {
        BasePage::bottomBannerAdShowStatuses().clear();
        if (root->transform()->childCount() > 0) {
            GameObjectExtend::DestroyAllChild(root);
            ChannelMgr::Instance().HideRWBanner();
        }
    } catch (const std::exception&) {
        // Closing every page is best effort: a page that fails to close stays, as it did.
    }
}
