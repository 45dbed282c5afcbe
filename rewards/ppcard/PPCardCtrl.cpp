/*
 * Publishes the controller through a static pointer between initialisation and disposal, and
 * forwards two requests: login days to another controller, and input switching to the stage's
 * component.
 */
#include "rewards/ppcard/PPCardCtrl.h"

#include <memory>

#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "platform/engine/GameObject.h"
#include "rewards/ctrl/RwGlobalCtrl.h"

void PPCardCtrl::OnInit() {
    s_instance = this;
}

void PPCardCtrl::OnDispose() {
    // Clears the pointer only if it is still this object, so disposing an older controller leaves
    // a newer one published.
    if (s_instance == this)
        s_instance = nullptr;
}

int32_t PPCardCtrl::ActiveDays() const {
    const std::shared_ptr<RwGlobalCtrl> ctrl = ModuleMgr::Instance().GetCtrl<RwGlobalCtrl>("RwGlobalCtrl");
    return ctrl ? ctrl->LoginDays() : 0;
}

void PPCardCtrl::SetStageEventSystem(bool isActive) {
    // A failed search is not remembered; the next call looks again.
    if (!mStageEngine) {
        if (engine::GameObject* stage = engine::GameObject::Find("Stage"))
            mStageEngine = stage->GetComponent<toolkit::StageEngine>();
    }
    toolkit::StageEngine* input = mStageEngine.Get();
    if (!input) {
        LogUtil::LogError("StageEngine is null");
        return;
    }
    input->SetEnabled(isActive);
}
